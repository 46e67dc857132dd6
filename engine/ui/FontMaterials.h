#pragma once

// The GPU side of fonts: for each font a texture that mirrors its distance-field atlas (copied
// again only when the atlas changed) and the font's own material, "UI/Distance Field" over that
// texture with every effect property set (so materials derived from it can be asked whether
// they support glow). Also the plain image material per texture. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"

namespace Engine {

class FontMaterials {
  public:
    // The font's own material, made on first use.
    static Material& MaterialFor(Font& font);
    // Draws the font with a material of its own (a font whose asset names another shader) from now
    // on instead of the default one; MaterialFor keeps its main texture on the font's atlas.
    static void SetMaterialFor(Font& font, Material& material);
    // The texture holding the font's atlas as it is now (replaced when the atlas grew).
    static Texture2D& TextureFor(Font& font);
    // "UI/Default" over texture (null: white), made on first use and kept.
    static Material& ImageMaterial(Texture* texture);
};

}  // namespace Engine
