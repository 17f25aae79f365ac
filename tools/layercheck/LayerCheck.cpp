/*
 * Checks a source tree's #include lines against a manifest of libraries, each with a layer, a
 * folder and the libraries it links. ReadManifest turns the manifest text into the list that Check
 * takes. Check gathers the headers and sources, finds the library that owns each file and each
 * included path by folder, and collects a message for every include that breaks a rule. Along the
 * way it records which libraries each one really uses, and a last pass compares that record with
 * the declared links. A malformed manifest throws, while broken rules come back as sorted strings.
 */
#include "layercheck/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace LayerTools {

namespace fs = std::filesystem;

namespace {

// Empty pieces are dropped, so "a,,b," gives a and b, and an empty text gives an empty list, which
// is how a library without dependencies comes out.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// The slash after the folder is required, so "engine" matches "engine/a.h" but not "engine2/a.h".
// The size test comes first and keeps the index of that slash in range.
bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The library whose folder is the longest prefix of path, or null.
const Library* Owner(const std::vector<Library>& libraries, const std::string& path) {
    // The result points into the caller's vector, so it holds only while that vector is unchanged,
    // and two results can be compared by address. With folders "game" and "game/ui", the path
    // "game/ui/a.h" belongs to the second.
    const Library* best = nullptr;
    for (const Library& lib : libraries) {
        if (StartsWithFolder(path, lib.folder) && (!best || lib.folder.size() > best->folder.size())) best = &lib;
    }
    return best;
}

// The path must lie under the owner's folder, as it does when Owner returned that library. The +1
// steps over the slash and 9 is the length of "internal/", so only an internal folder directly
// below the library's own folder counts.
bool IsInternal(const Library& owner, const std::string& path) {
    return path.compare(owner.folder.size() + 1, 9, "internal/") == 0;
}

bool MayUseSdl(const Library& lib) { return lib.layer == "engine" || lib.layer == "platform" || lib.layer == "app"; }

std::string Describe(const Library& lib) { return lib.name + " (" + lib.layer + ")"; }

}  // namespace

std::vector<Library> ReadManifest(const std::string& text) {
    std::vector<Library> libraries;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in the error is the line's real place in the
        // text.
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        Library lib;
        std::string deps;
        if (!(fields >> lib.name >> lib.layerIndex >> lib.layer >> lib.folder)) {
            throw std::runtime_error("manifest line " + std::to_string(number) +
                                     " is not 'name index layer folder deps'");
        }
        // The dependencies may be missing: the read then fails, deps stays empty and so does the
        // list. They must be written without spaces, as "a,b", because reading stops at the first
        // whitespace.
        fields >> deps;
        lib.deps = Split(deps, ',');
        libraries.push_back(std::move(lib));
    }
    return libraries;
}

std::vector<std::string> Check(const std::vector<Library>& libraries, const fs::path& sourceRoot) {
    // The backslash before the closing quote keeps the raw string from ending early, since a
    // bracket followed directly by a quote would terminate it.
    static const std::regex kQuoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex kAngled(R"(^\s*#\s*include\s*<([^>]+)>)");
    static const std::regex kSdl(R"(^\s*#\s*include\s*<(SDL[^>]*)>)");
    std::map<std::string, const Library*> byName;
    for (const Library& lib : libraries) byName[lib.name] = &lib;
    std::map<std::string, std::set<std::string>> used;  // library -> libraries it includes
    std::vector<std::string> problems;

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // The tree's own headers, to know an angle-bracket include of one of them from a system one.
    std::set<std::string> headers;
    for (const fs::path& file : files) {
        // Paths are kept relative to the root and with forward slashes, the form in which include
        // targets and manifest folders are compared.
        if (file.extension() == ".h") headers.insert(fs::relative(file, sourceRoot).generic_string());
    }
    // Matches a full path from the root or any tail of one that starts after a slash. For "Foo.h"
    // against "engine/Foo.h" the sizes are 5 and 12, so the character at index 6 must be the
    // slash; "engine/MyFoo.h" does not match.
    auto namesOwnHeader = [&headers](const std::string& target) {
        if (headers.count(target)) return true;
        for (const std::string& h : headers) {
            if (h.size() > target.size() && h.compare(h.size() - target.size(), target.size(), target) == 0 &&
                h[h.size() - target.size() - 1] == '/') {
                return true;
            }
        }
        return false;
    };

    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, sourceRoot).generic_string();
        const Library* self = Owner(libraries, rel);
        if (!self) continue;  // not part of any library
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string where = rel + ":" + std::to_string(number) + ": ";
            std::smatch m;
            // SDL is settled first and leaves the loop either way, so these includes never reach
            // the rules for the tree's own headers.
            if (std::regex_search(line, m, kSdl)) {
                if (!MayUseSdl(*self)) {
                    problems.push_back(
                        where + Describe(*self) + " includes <" + m[1].str() +
                        ">: only the engine, the platform layer and the app use SDL; go through the engine");
                }
                continue;
            }
            // Angle brackets find a project header through the include path just as quotes do, so
            // they are held to the same rules; other angle-bracket includes are the system's.
            const bool quoted = std::regex_search(line, m, kQuoted);
            // Both searches fill the same match, and the second runs only when the first failed,
            // so m holds the target of whichever form matched. A system header such as <vector> is
            // skipped here unless a header in the tree has that name.
            if (!quoted && !(std::regex_search(line, m, kAngled) && namesOwnHeader(m[1].str()))) continue;
            const std::string target = m[1].str();
            const Library* owner = Owner(libraries, target);
            if (!owner && !quoted) {
                problems.push_back(where + Describe(*self) + " includes <" + target +
                                   ">, a header of the tree not written from the source root");
                continue;
            }
            if (!owner) {
                problems.push_back(where + Describe(*self) + " includes \"" + target +
                                   "\", which is no library's header (write includes from the source root)");
                continue;
            }
            // A library may include anything of its own, its internal files among them.
            if (owner == self) continue;
            // Recorded before the rules are tested, so an include reported below still counts as
            // use and its declared link is not also reported as unneeded.
            used[self->name].insert(owner->name);
            // At most one problem is reported for an include, with the upward direction tested
            // first. Libraries with the same layer index pass this test and go on to the next two.
            if (owner->layerIndex > self->layerIndex) {
                problems.push_back(
                    where + Describe(*self) + " includes " + target + " of " + Describe(*owner) +
                    ": an include that points up a layer (declare a narrow interface below and wire it in scenes)");
            } else if (IsInternal(*owner, target)) {
                problems.push_back(where + Describe(*self) + " includes " + target + ", a private file of " +
                                   owner->name);
            } else if (std::find(self->deps.begin(), self->deps.end(), owner->name) == self->deps.end()) {
                problems.push_back(where + Describe(*self) + " includes " + target + " of " + owner->name +
                                   " but does not link it (name it in DEPS)");
            }
        }
    }
    // The reverse check finds links that no include justifies. A library without any recorded
    // include gets an empty set from the lookup, so each of its dependencies is reported.
    for (const Library& lib : libraries) {
        for (const std::string& dep : lib.deps) {
            if (!used[lib.name].count(dep)) {
                problems.push_back(lib.folder + "/CMakeLists.txt: " + Describe(lib) + " links " + dep +
                                   " but includes nothing of it");
            }
        }
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace LayerTools
