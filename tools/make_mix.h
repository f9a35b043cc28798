#pragma once
// The delivered materials of the cross-section viewer (mix/): the 48 materials of Hubbell and
// Seltzer's Table 2, each made from the delivered element files by the editor's own mixture save.
#include "tools/datagen.h"

namespace orbek::datagen {

// Reads table2_materials.csv and materials_index.csv under <source>/hubbell_seltzer and the
// element files of eleDir; builds every file in memory (nothing is written here).
GeneratedFiles generateMixFiles(const std::filesystem::path& sourceDir, const std::filesystem::path& eleDir);

// orbek_make_mix <source dir> <ele dir> <out dir>: exit status, messages to err.
int runMakeMix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace orbek::datagen
