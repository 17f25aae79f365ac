#pragma once
// An object whose state lives in the save file, under its own key.

#include <string>

#include "framework/foundation/SaveValue.h"

namespace Tallowcraft {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // Key of the record in the file; unique among the registered objects.
    virtual std::string SaveId() const = 0;
    // The current record. Values are strings, bools, integers, maps and lists; never none.
    virtual SaveMap Save() = 0;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::ISaveable;
}
