# Helpers shared by every CMakeLists.txt of the tree.
#
# The game is built in layers, bottom up (see the top CMakeLists.txt). Each folder of src/ declares
# one library with lexi_add_library and names every library it uses. A library may use libraries
# of lower layers and libraries of its own layer declared before it, and nothing else: the build
# stops at configure time on any other arrow, so no two libraries can ever link each other.
#
# Include folders: a library's users see only its public headers (the headers directly in its
# folder), through a folder of links the build makes; headers in its `internal/` subfolder are for
# the library itself (and its tests) only. A header of a library that is not linked is not on the
# include path at all. The layer check (tools/layercheck, run by the tests) then holds every
# include of src/ against the declared libraries.

set_property(GLOBAL PROPERTY LEXI_LIBRARIES "")
set(LEXI_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")
set(LEXI_MANIFEST "${CMAKE_BINARY_DIR}/lexi_layers.txt")

# lexi_layer(NAME folder...) adds the folders (globs allowed) of one layer, in order.
macro(lexi_layer name)
  set(lexi_layer_folders "")
  foreach(pattern ${ARGN})
    if(pattern MATCHES "[*]")
      file(GLOB globbed LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${pattern}")
      list(SORT globbed)
      foreach(dir ${globbed})
        if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
          list(APPEND lexi_layer_folders ${dir})
        endif()
      endforeach()
    elseif(EXISTS "${CMAKE_SOURCE_DIR}/${pattern}/CMakeLists.txt")
      list(APPEND lexi_layer_folders ${pattern})
    else()
      message(FATAL_ERROR "Layer ${name} lists ${pattern}, which has no CMakeLists.txt")
    endif()
  endforeach()
  get_property(lexi_layer_names GLOBAL PROPERTY LEXI_LAYER_NAMES)
  list(LENGTH lexi_layer_names LEXI_LAYER_INDEX)
  set_property(GLOBAL APPEND PROPERTY LEXI_LAYER_NAMES ${name})
  set(LEXI_LAYER ${name})
  foreach(dir ${lexi_layer_folders})
    add_subdirectory(${dir})
  endforeach()
  unset(LEXI_LAYER)
endmacro()

# lexi_add_library(NAME name SOURCES a.cpp ... DEPS lib ... [SYSTEM_DEPS Pkg::X ...])
# DEPS are the project's libraries this one includes and links; SYSTEM_DEPS are outside libraries
# (SDL, SQLite, ...). Both are public: a library's headers may need them.
function(lexi_add_library)
  cmake_parse_arguments(L "" "NAME" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  if(NOT DEFINED LEXI_LAYER)
    message(FATAL_ERROR "${L_NAME}: libraries are declared from a folder of a layer (lexi_layer)")
  endif()
  foreach(dep ${L_DEPS})
    set(dep_layer "")
    if(TARGET ${dep})
      get_property(dep_layer TARGET ${dep} PROPERTY LEXI_LAYER)
    endif()
    if(NOT dep_layer)
      message(FATAL_ERROR "${L_NAME} (layer ${LEXI_LAYER}) uses ${dep}, which is not a library of a lower "
                          "layer or declared before it in its own layer; see the layer order in CMakeLists.txt")
    endif()
  endforeach()

  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} ${L_SYSTEM_DEPS})

  # Include paths are written from src/ ("game/board/WordBoard.h", "engine/core/Ref.h").
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(public_root "${LEXI_INCLUDE_ROOT}/${L_NAME}")
  set(private_root "${LEXI_INCLUDE_ROOT}/${L_NAME}.private")
  file(REMOVE_RECURSE "${public_root}" "${private_root}")
  file(MAKE_DIRECTORY "${public_root}/${rel}")
  file(GLOB public_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header ${public_headers})
    get_filename_component(file_name "${header}" NAME)
    file(CREATE_LINK "${header}" "${public_root}/${rel}/${file_name}" SYMBOLIC)
  endforeach()
  get_filename_component(rel_parent "${private_root}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${rel_parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${private_root}/${rel}" SYMBOLIC)
  # The library's own files see all of its headers first, then the public headers of what it links.
  target_include_directories(${L_NAME} BEFORE PRIVATE "${private_root}")
  target_include_directories(${L_NAME} PUBLIC "${public_root}")

  set_target_properties(${L_NAME} PROPERTIES LEXI_LAYER ${LEXI_LAYER} LEXI_LAYER_INDEX ${LEXI_LAYER_INDEX}
                                             LEXI_FOLDER "${rel}" LEXI_DEPS "${L_DEPS}")
  set_property(GLOBAL APPEND PROPERTY LEXI_LIBRARIES ${L_NAME})
endfunction()

# Writes what the layer check reads: one line per library, "name layer-index layer folder deps".
function(lexi_write_manifest)
  get_property(libs GLOBAL PROPERTY LEXI_LIBRARIES)
  set(text "")
  foreach(lib ${libs})
    get_target_property(layer ${lib} LEXI_LAYER)
    get_target_property(index ${lib} LEXI_LAYER_INDEX)
    get_target_property(folder ${lib} LEXI_FOLDER)
    get_target_property(deps ${lib} LEXI_DEPS)
    if(NOT deps)
      set(deps "")
    endif()
    string(REPLACE ";" "," deps "${deps}")
    string(APPEND text "${lib} ${index} ${layer} ${folder} ${deps}\n")
  endforeach()
  file(WRITE "${LEXI_MANIFEST}.tmp" "${text}")
  file(COPY_FILE "${LEXI_MANIFEST}.tmp" "${LEXI_MANIFEST}" ONLY_IF_DIFFERENT)
  file(REMOVE "${LEXI_MANIFEST}.tmp")
endfunction()

# lexi_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [INTERNAL lib ...])
# One GoogleTest executable; every TEST becomes its own CTest case. INTERNAL names the libraries
# whose private headers the test may include (the ones it tests from inside).
function(lexi_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;INTERNAL" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${T_INTERNAL} GTest::gtest GTest::gmock GTest::gtest_main
                                          Threads::Threads)
  foreach(lib ${T_INTERNAL})
    target_include_directories(${T_NAME} BEFORE PRIVATE "${LEXI_INCLUDE_ROOT}/${lib}.private")
  endforeach()
  target_compile_definitions(${T_NAME} PRIVATE LEXIWEAVE_RESOURCES_DIR="${LEXIWEAVE_RESOURCES_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# lexi_add_bench(NAME name SOURCES a.cpp LIBS lib1)
function(lexi_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_compile_definitions(${B_NAME} PRIVATE LEXIWEAVE_RESOURCES_DIR="${LEXIWEAVE_RESOURCES_DIR}")
endfunction()
