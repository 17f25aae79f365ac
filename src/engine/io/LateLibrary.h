#pragma once
// A shared library opened the first time one of its functions is asked for, instead of with the
// program. The libraries that decode pictures and sounds or speak HTTP pull in some fifty others
// between them; loaded before main() they were a fifth of the game's start-up, for work that
// comes later or never.
//
//     static LateLibrary image({"libSDL2_image-2.0.so.0"});
//     auto* load = image.Find<decltype(IMG_Load)>("IMG_Load");   // null when missing
//
// Thread-safe; the library stays open for the whole run.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LateLibrary {
public:
    // The names to try, in order (a library's file name with its version).
    explicit LateLibrary(std::vector<std::string> names);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Opens the library if it is not open yet; false (logged once) when none of the names opens.
    bool Open();
    // A function of the library, or null when the library or the function is missing.
    void* Symbol(const char* name);
    template <class F>
    F* Find(const char* name) {
        return reinterpret_cast<F*>(Symbol(name));
    }
    // What went wrong when Open failed.
    const std::string& Error() const { return error_; }

private:
    std::vector<std::string> names_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
