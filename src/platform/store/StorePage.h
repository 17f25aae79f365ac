#pragma once
// Store page addresses in their web form, so they open through the link opener's http(s) rule.

#include <string>

namespace platform {

class StorePage {
public:
    // The Android store's "details" page of a package id, e.g. com.example.game. Characters that
    // have no place in a package id are percent-encoded, so the id cannot change the address.
    static std::string AndroidDetails(const std::string& packageId);
};

}  // namespace platform
