#pragma once
// One shared design-data object per type, loaded by simple type name from the resources
// ("<Name>.json"). T is default-constructible and reads itself with LoadFromText(text). When the
// resource is missing a default T is made in memory (nothing is written to disk).

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "framework/foundation/TypeName.h"

namespace Tallowcraft {

template <class T>
class SingletonDesignAsset {
public:
    static T& Instance() {
        if (!instance) GetInstance(SimpleTypeName<T>());
        return *instance;
    }

    static void ResetInstanceForTests() { instance.reset(); }

protected:
    static void GetInstance(const std::string& name) {
        auto text = engine::Resources::ReadText(name + ".json");
        auto loaded = std::make_unique<T>();
        if (text) {
            loaded->LoadFromText(*text);
        } else {
            engine::Log::Info("Creating Resources/" + name + ".asset");
        }
        instance = std::move(loaded);
    }

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Tallowcraft
