/*
 * Turns a family name or a set of code points into a font file path and face index by querying
 * fontconfig. Both public lookups first make sure the library is initialised, then parse the
 * family into a pattern and complete it with the configured and default substitutions. One takes
 * fontconfig's best match, the other walks a sorted list until a face covers the text. The chosen
 * pattern is copied into a FontFaceSource before its owner destroys it.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace Engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* char_set) const { FcCharSetDestroy(char_set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* font_set) const { FcFontSetDestroy(font_set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The static initialiser runs once, so a failed FcInit is logged a single time and later lookups
// return none without retrying.
bool EnsureInitialised() {
    static const bool initialised = [] {
        if (FcInit() != FcTrue) {
            Log::Error("fontconfig could not be initialised; no fonts can be found.");
            return false;
        }
        // fontconfig keeps caches until told to let go; freeing them at exit keeps leak checks
        // meaningful.
        std::atexit(FcFini);
        return true;
    }();
    return initialised;
}

// The copy into a std::string supplies the terminating zero that FcNameParse needs and a
// string_view does not promise. The caller owns the parsed pattern through PatternPtr.
PatternPtr ParsePattern(std::string_view family) {
    const std::string name(family);
    return PatternPtr(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
}

// The strings fontconfig returns belong to the pattern, so they are copied and must not be freed
// here. Only the file is required: a missing index leaves 0 and a missing family leaves an empty
// string.
std::optional<FontFaceSource> SourceOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FontFaceSource source;
    source.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(pattern, FC_INDEX, 0, &source.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        source.family = reinterpret_cast<const char*>(family);
    return source;
}

}  // namespace

std::optional<FontFaceSource> FontLocator::FindFamily(std::string_view family) {
    if (!EnsureInitialised())
        return std::nullopt;
    PatternPtr pattern = ParsePattern(family);
    if (!pattern)
        return std::nullopt;
    // Both substitutions must come before matching: the first applies the user's configuration,
    // such as aliases for "sans", and the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return std::nullopt;
    return SourceOf(match.get());
}

std::optional<FontFaceSource> FontLocator::FindFaceFor(std::u32string_view code_points,
                                                       std::string_view family) {
    if (!EnsureInitialised())
        return std::nullopt;
    PatternPtr pattern = ParsePattern(family);
    std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
    if (!pattern || !wanted)
        return std::nullopt;
    for (char32_t code_point : code_points)
        FcCharSetAddChar(wanted.get(), code_point);
    // The pattern does not take over this handle's ownership, so wanted stays usable for the
    // subset test below and is still destroyed by its own deleter.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // The sorted list ranks by coverage first; the first face that truly covers every code point
    // wins, since the best-ranked one may still miss some.
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* char_set = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &char_set) != FcResultMatch)
            continue;
        // Tests that wanted lies inside the face's set, not the reverse. With no code points
        // wanted is empty, so the first listed face that has a character set passes.
        if (FcCharSetIsSubset(wanted.get(), char_set) != FcTrue)
            continue;
        PatternPtr rendered(FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
        if (rendered)
            return SourceOf(rendered.get());
    }
    return std::nullopt;
}

}  // namespace Engine
