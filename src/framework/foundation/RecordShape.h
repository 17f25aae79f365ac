#pragma once
// What a saved record must look like to be read: an object whose values, where present, can be
// read as the kinds the record keeps. A missing key fits (it reads as the empty value, which is
// how older saves without a newer key are read); a value the reading conventions cannot turn into
// its kind does not: a number that is no number ("lots") or none a double can hold ("1e400"), a
// list or an object in place of a single value, null, and so on. Such a record was damaged or
// written by something else, and reading it anyway would quietly turn it into zeros.

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/foundation/JsonReader.h"

namespace Tallowcraft {

class RecordShape {
public:
    enum class Kind {
        // A JSON number, or a text that is a whole number's text.
        Number,
        // true or false; as the conventions read them, any other single value too.
        Bool,
        // A text; as the conventions read them, a number's or a boolean's text too.
        String,
        List,
        Object,
    };
    struct Field {
        const char* key;
        Kind kind;
    };

    RecordShape(std::initializer_list<Field> fields) : fields(fields) {}

    // Why `record` does not fit, in words for the log; empty when it fits.
    std::string Problem(const JsonNode& record) const;
    // Whether the record holds any of the shape's keys.
    bool HoldsAny(const JsonNode& record) const;
    // Whether a value that is present reads as `kind`.
    static bool Fits(const JsonNode& value, Kind kind);

private:
    std::vector<Field> fields;
};

}  // namespace Tallowcraft
