// layercheck MANIFEST SOURCE_ROOT: prints one line per include that breaks the layers and exits 1,
// or exits 0 when every include is where it may be.
#include <fstream>
#include <iostream>
#include <sstream>

#include "layercheck/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layercheck MANIFEST SOURCE_ROOT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "layercheck: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto problems = LayerTools::Check(LayerTools::ReadManifest(text.str()), argv[2]);
        for (const auto& p : problems) std::cout << p << "\n";
        if (!problems.empty()) {
            std::cout << problems.size() << " include(s) break the layers\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "layercheck: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
