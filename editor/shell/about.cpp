// The about window's layout and link addresses.
#include "editor/shell/about.h"

#include "common/files.h"
#include "editor/shell/ui_text.h"

namespace {

// The site shows these languages; its codes for Dutch and Swedish are its own ("ne", "sw").
struct SiteLanguage {
  const char* language;
  const char* suffix;
};
const SiteLanguage kSiteLanguages[] = {
    {"italian", "?lang=it"}, {"english", "?lang=en"}, {"spanish", "?lang=es"},
    {"german", "?lang=de"},  {"french", "?lang=fr"},  {"dutch", "?lang=ne"},
    {"swedish", "?lang=sw"}, {"russian", "?lang=ru"},
};

const char* SiteSuffix(const std::string& language) {
  std::string lower = LowerAscii(language);
  for (const SiteLanguage& s : kSiteLanguages)
    if (lower == s.language) return s.suffix;
  return nullptr;
}

int Centred(int width) {
  return (kAboutWidth - width) / 2;
}

}  // namespace

void LayOutAbout(const int widths[kAboutPictureCount], const int heights[kAboutPictureCount],
                 bool site, AboutLayout* out) {
  const int w = widths[0];
  const int h = heights[0];
  const int x0 = Centred(2 * w);
  int y = 0;
  for (int i = 0; i < 4; ++i) {
    out->picture_x[i] = x0 + (i % 2) * w;
    out->picture_y[i] = y + (i / 2) * h;
  }
  y += 2 * h;
  out->version_y = y;
  y += 25;
  out->written_by_y = y;
  y += 20;
  out->picture_x[4] = Centred(widths[4]);
  out->picture_y[4] = y;
  y += heights[4] + 10;
  // The label fills the gap above the toolkit banner, its text clear of the banner's top.
  out->developed_with_y = y;
  y += 20;
  out->picture_x[5] = Centred(widths[5]);
  out->picture_y[5] = y;
  y += heights[5] + 10;
  out->visit_y = y;
  out->picture_x[6] = Centred(widths[6]);
  out->picture_y[6] = y + 20;
  out->site_y = y + 20 + heights[6] + 5;
  if (site) y += 20 + heights[6] + 5 + 40;
  out->credit_y = y;
  y += 20;
  out->licence_y = y;
  y += 30;
  out->close_y = y;
  y += 30;
  out->height = y;
}

std::string AboutSiteAddress(const std::string& address, const std::string& language,
                             const std::string& detected_language) {
  const char* suffix = SiteSuffix(language);
  if (suffix == nullptr) suffix = SiteSuffix(detected_language);
  if (suffix == nullptr) suffix = "?lang=en";
  if (address.empty()) return "";
  return address + suffix;
}
