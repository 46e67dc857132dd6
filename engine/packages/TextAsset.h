#pragma once

// The text of a text asset of a package (a chart, a metadata document), read as UTF-8 bytes
// without any change. Immutable once made; any thread.

#include <string>

namespace Engine {

class TextAsset {
  public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    // The asset's location.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

  private:
    std::string name_;
    std::string text_;
};

}  // namespace Engine
