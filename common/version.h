// The editor's version text: "2." and the build date as %yy.%mm.%dd (2 October 2004).
#pragma once

constexpr const char kVersionText[] = "2.04.10.02";
