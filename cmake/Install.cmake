# Install rules, in three components:
#   Game    the binary in LEXIWEAVE_INSTALL_BINDIR (bin/) and its desktop entry
#   Debian  the same in games/, as Debian installs games; only when asked for (packaging/package.sh)
#   Data    everything else: content, icons, metadata, manual page, licences
# `cmake --install build --prefix P` installs Game and Data.

set(LEXIWEAVE_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Where ./install puts the binary, under the prefix")
set(lexi_app_id org.lexiweave.Lexiweave)

# The desktop entry names the binary by its absolute path, known only once the prefix is
# (cmake --install --prefix chooses it then).
function(lexi_install_game bindir component)
  set(extra "")
  if(component STREQUAL "Debian")
    set(extra EXCLUDE_FROM_ALL)
  endif()
  install(TARGETS lexiweave RUNTIME DESTINATION ${bindir} COMPONENT ${component} ${extra})
  set(entry "${CMAKE_BINARY_DIR}/packaging/${component}/${lexi_app_id}.desktop")
  install(CODE "set(LEXIWEAVE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${bindir}/lexiweave\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${lexi_app_id}.desktop.in\" \"${entry}\" @ONLY)"
    COMPONENT ${component} ${extra})
  install(FILES "${entry}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${component} ${extra})
endfunction()
lexi_install_game(${LEXIWEAVE_INSTALL_BINDIR} Game)
lexi_install_game(games Debian)

install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lexiweave COMPONENT Data
        PATTERN "*.py" EXCLUDE PATTERN "icons" EXCLUDE)
install(FILES packaging/${lexi_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Data)
install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT Data)
install(FILES packaging/lexiweave.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT Data)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Data)
