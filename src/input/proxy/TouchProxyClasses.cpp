#include "input/proxy/TouchProxyClasses.h"

#include <map>

namespace Halvoric::Input::Engine::Android {
namespace {

std::map<std::string, TouchProxyClasses::Factory, std::less<>>& Classes() {
    static std::map<std::string, TouchProxyClasses::Factory, std::less<>> classes;
    return classes;
}

}  // namespace

void TouchProxyClasses::Register(std::string class_path, Factory factory) {
    Classes()[std::move(class_path)] = std::move(factory);
}

void TouchProxyClasses::Unregister(std::string_view class_path) {
    const auto found = Classes().find(class_path);
    if (found != Classes().end())
        Classes().erase(found);
}

TouchProxyClasses::Factory TouchProxyClasses::Find(std::string_view class_path) {
    const auto found = Classes().find(class_path);
    return found == Classes().end() ? Factory() : found->second;
}

void TouchProxyClasses::ResetStatics() {
    Classes().clear();
}

}  // namespace Halvoric::Input::Engine::Android
