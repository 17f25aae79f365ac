/*
 * Runs the layer checker over a small source tree written to a temporary directory and compares
 * the problem strings it returns with the expected ones. SetUp writes a tree that fits kManifest
 * and gives no problems; a test then adds or replaces one file so that one problem appears.
 * Problems() parses the manifest and checks the tree on each call, so whatever was written before
 * the call counts. The last test feeds the manifest parser alone and needs no tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "layercheck/LayerCheck.h"

namespace fs = std::filesystem;

namespace {

// Three libraries over two layers: low (base), and mid (core, then feature, which links core).
const char* kManifest = "lexi_base 0 low base \n"
                        "lexi_core 1 mid core lexi_base\n"
                        "lexi_feature 1 mid feature lexi_base,lexi_core\n";

class LayerCheckTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side from deleting each
    // other's trees.
    fs::path root = fs::temp_directory_path() / ("layercheck_" + std::to_string(::getpid()));

    // Starts by deleting the tree, so it can be called again in the middle of a test to get back
    // to the clean state.
    void SetUp() override {
        fs::remove_all(root);
        Write("base/Base.h", "#pragma once\n");
        Write("core/Core.h", "#pragma once\n#include \"base/Base.h\"\n");
        Write("core/internal/Detail.h", "#pragma once\n");
        Write("core/Core.cpp", "#include \"core/Core.h\"\n#include \"core/internal/Detail.h\"\n");
        // Both linked libraries are included here because a link that nothing uses is itself a
        // problem; the vector line shows that a system header passes.
        Write("feature/Feature.cpp", "#include \"core/Core.h\"\n#include \"base/Base.h\"\n#include <vector>\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the checker reads it. An existing file is replaced.
        std::ofstream(root / rel) << text;
    }
    std::vector<std::string> Problems() { return LayerTools::Check(LayerTools::ReadManifest(kManifest), root); }
};

TEST_F(LayerCheckTest, ATreeThatKeepsItsLayersHasNoProblems) { EXPECT_TRUE(Problems().empty()); }

TEST_F(LayerCheckTest, EachWrongArrowIsNamedWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"base/Up.cpp", "#include \"core/Core.h\"\n",
         "base/Up.cpp:1: lexi_base (low) includes core/Core.h of lexi_core (mid): an include that points up a layer"},
        {"feature/Private.cpp", "\n#include \"core/internal/Detail.h\"\n",
         "feature/Private.cpp:2: lexi_feature (mid) includes core/internal/Detail.h, a private file of lexi_core"},
        {"core/Sideways.cpp", "#include \"feature/Feature.h\"\n",
         "core/Sideways.cpp:1: lexi_core (mid) includes feature/Feature.h of lexi_feature but does not link it"},
        {"core/Sdl.cpp", "#include <SDL.h>\n",
         "core/Sdl.cpp:1: lexi_core (mid) includes <SDL.h>: only the engine, the platform layer and the app use SDL"},
        {"core/Relative.cpp", "#include \"../base/Base.h\"\n",
         "core/Relative.cpp:1: lexi_core (mid) includes \"../base/Base.h\", which is no library's header"},
        {"base/AngledUp.cpp", "#include <core/Core.h>\n",
         "base/AngledUp.cpp:1: lexi_base (low) includes core/Core.h of lexi_core (mid): an include that points up a "
         "layer"},
        {"base/AngledShort.cpp", "#include <Core.h>\n",
         "base/AngledShort.cpp:1: lexi_base (low) includes <Core.h>, a header of the tree not written from the source "
         "root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears away the file of the case before; otherwise its problem would be counted again
        // here.
        SetUp();
        Write(c.file, c.text);
        const auto problems = Problems();
        // Has to stop the test when the list is empty, since front() below needs an element.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
        // A search that may only match at position 0 is a prefix test, so the message may go on
        // after the expected text.
        EXPECT_EQ(problems.front().rfind(c.expected, 0), 0u) << problems.front();
    }
}

TEST_F(LayerCheckTest, ALinkedLibraryThatNothingIncludesIsReported) {
    // Replaces the file from SetUp and drops its include of base/Base.h, while kManifest still
    // links lexi_base.
    Write("feature/Feature.cpp", "#include \"core/Core.h\"\n");
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(),
              "feature/CMakeLists.txt: lexi_feature (mid) links lexi_base but includes nothing of it");
}

TEST(LayerCheckManifest, AMalformedLineIsRefused) {
    EXPECT_THROW(LayerTools::ReadManifest("lexi_base zero low base\n"), std::runtime_error);
    // The first line ends after a blank and so has no dependencies. The name c is declared
    // nowhere, yet it is returned: the parser splits the list without looking the names up.
    EXPECT_EQ(LayerTools::ReadManifest("a 0 l a \nb 1 m b a,c\n").at(1).deps, (std::vector<std::string>{"a", "c"}));
}

}  // namespace
