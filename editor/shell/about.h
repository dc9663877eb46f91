// What the about window shows that does not need a window: where its controls go for the
// pictures' sizes, and the addresses behind its two links.
#pragma once

#include <string>

#include "editor/shell/about_pictures.h"

constexpr int kAboutWidth = 400;
// The address behind the toolkit banner (picture 6).
constexpr char kToolkitWebAddress[] = "https://www.qt.io";

// Top-left corners of the pictures and texts, from the top with a running y; every text is
// 400 x 20 at x 0 except "Developed with" (100 x 20 at x 150) and the "Close" button (100 x 20
// at x 150).
struct AboutLayout {
  int picture_x[kAboutPictureCount];
  int picture_y[kAboutPictureCount];
  int version_y;
  int written_by_y;
  int developed_with_y;
  int visit_y;
  int site_y;
  int credit_y;
  int licence_y;  // the starter library's licence
  int close_y;
  int height;  // the client height; the width is always 400
};

// Pictures 1 to 4 share one size and form a 2 x 2 mosaic centred at the top; 5, 6 and 7 are
// centred one below the other between the texts. Without site (a build without the project's
// address), picture 7 and the texts around it take no room: the credit follows picture 6.
void LayOutAbout(const int widths[kAboutPictureCount], const int heights[kAboutPictureCount],
                 bool site, AboutLayout* out);

// The site link's address: the project's address (kProjectWebAddress) and the suffix of the
// language (compared in lower case), else the suffix of the detected language, else "?lang=en";
// "" for no address (the window then shows no link).
std::string AboutSiteAddress(const std::string& address, const std::string& language,
                             const std::string& detected_language);
