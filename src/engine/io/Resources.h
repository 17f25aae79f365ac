#pragma once
// Text resources by name from the resources folder. Names are relative paths; a name that would
// leave the folder (absolute, or with "..") is refused.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();
    // Full path of a resource, or nullopt for a name that is not a plain relative path.
    static std::optional<std::string> PathOf(const std::string& name);
    static std::optional<std::string> ReadText(const std::string& name);
    static bool Exists(const std::string& name);
    // Every regular file directly in `folder`, sorted by name: {name relative to the root, text}.
    static std::vector<std::pair<std::string, std::string>> LoadAll(const std::string& folder);
    // Names (relative to the root) of the files directly in `folder`, sorted.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace engine
