#pragma once
// Reads a popup's loose values back into a typed payload: each value, in the order they were
// packed, into a field of the type it was packed as. A payload that opens a popup checks the count
// and the types here, so every popup refuses the wrong values with the same words.

#include <any>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tallowcraft {

using PopupValues = std::vector<std::any>;

class PopupValueReader {
public:
    // Throws std::invalid_argument unless there are exactly `count` values. `owner` names the
    // popup in the messages ("[Owner] Opened with 3 values, not 11").
    PopupValueReader(const std::optional<PopupValues>& values, std::size_t count, std::string owner)
        : values_(values), owner_(std::move(owner)) {
        if (!values_ || values_->size() != count) {
            throw std::invalid_argument("[" + owner_ + "] Opened with " +
                                        std::to_string(values_ ? values_->size() : 0) + " values, not " +
                                        std::to_string(count));
        }
    }

    // The next value into `field`; throws std::invalid_argument, naming its place, when it is of
    // another type.
    template <class T>
    PopupValueReader& operator()(T& field) {
        const T* value = std::any_cast<T>(&(*values_)[next_]);
        if (value == nullptr) {
            throw std::invalid_argument("[" + owner_ + "] Value " + std::to_string(next_) + " is not of its type");
        }
        field = *value;
        ++next_;
        return *this;
    }

private:
    const std::optional<PopupValues>& values_;
    std::string owner_;
    std::size_t next_ = 0;
};

}  // namespace Tallowcraft
