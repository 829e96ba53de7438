// The system's fonts through fontconfig.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "platform/core/Log.h"
#include "platform/render/FontFiles.h"

namespace rb::fonts {

namespace {

// Asks fontconfig for the file closest to a face name and reports it as either the wanted family
// or a substitute. The request carries family, weight and upright slant; the match is then checked
// for a readable format and compared by family name. At most one field of the result is filled,
// and neither is when fontconfig fails to start or offers no readable match.
std::string text_of(FcPattern* p, const char* field) {
  FcChar8* value = nullptr;
  return FcPatternGetString(p, field, 0, &value) == FcResultMatch && value ? reinterpret_cast<const char*>(value) : "";
}

// The first face of the file, in a format the rasteriser reads.
bool readable(FcPattern* p) {
  // A missing index counts as the first face.
  int index = 0;
  if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
  const std::string format = text_of(p, FC_FONTFORMAT);
  return format.empty() || format == "TrueType" || format == "CFF";
}

}  // namespace

SystemMatch find_system_font(const std::string& face) {
  SystemMatch m;
  static const bool ready = FcInit() == FcTrue;
  if (!ready) {
    static bool said = false;
    if (!said) log::warn("font: fontconfig could not start; using the fonts the game carries");
    said = true;
    return m;
  }
  const FaceName name = parse_face(face);
  FcPattern* want = FcPatternCreate();
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.family.c_str()));
  FcPatternAddInteger(want, FC_WEIGHT, name.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch needs both substitution passes done first: the configuration's rules, then
  // defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  if (FcPattern* found = FcFontMatch(nullptr, want, &result)) {
    if (readable(found)) {
      const std::string file = text_of(found, FC_FILE);
      // Fontconfig offers its nearest font even when the family is not installed, so only the
      // name, compared without case, tells a true match from a substitute.
      if (strcasecmp(text_of(found, FC_FAMILY).c_str(), name.family.c_str()) == 0) m.same_family = file;
      else m.substitute = file;
    }
    FcPatternDestroy(found);
  }
  FcPatternDestroy(want);
  return m;
}

}  // namespace rb::fonts
