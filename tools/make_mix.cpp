/*
 * Builds the viewer's material files by joining two source tables on their key and mixing the
 * element files named by each composition. Table 2 supplies name, density and composition; the
 * index supplies file name and category and sets the order of the output. The reading, mixing and
 * formatting go through the material editor's own functions, whose BuildError is turned into
 * GenerateError, the one type runMakeMix reports. The .ele files must exist before this runs.
 */
#include "tools/make_mix.h"

#include "material_editor/material_builder.h"

#include <charconv>
#include <map>
#include <ostream>

namespace orbek::datagen {

namespace {

// The switch has no default and Other leaves it by break, so the last return serves that category
// and also gives the function a value on every path.
std::string_view extensionOf(const std::string& category, const std::string& where)
{
    switch (indexCategory(category, where)) {
    case IndexCategory::HumanTissue:
        return editor::categoryExtension(editor::MaterialCategory::HumanTissues);
    case IndexCategory::Phantom:
        return editor::categoryExtension(editor::MaterialCategory::PhantomSubstances);
    case IndexCategory::Other:
        break;
    }
    return editor::categoryExtension(editor::MaterialCategory::Others);
}

} // namespace

GeneratedFiles generateMixFiles(const std::filesystem::path& sourceDir, const std::filesystem::path& eleDir)
{
    const std::filesystem::path hs = sourceDir / "hubbell_seltzer";
    const CsvTable table2 = CsvTable::read(hs / "table2_materials.csv");
    const CsvTable index = CsvTable::read(hs / "materials_index.csv");
    const std::vector<Element> elements = readElementTable(sourceDir);

    // Maps a material's key to its Table 2 row. A repeated key is refused because emplace would
    // keep the first row and silently ignore the second.
    std::map<std::string, std::size_t> byKey;
    const std::size_t t2Key = table2.column("key");
    for (std::size_t r = 0; r < table2.rowCount(); ++r)
        if (!byKey.emplace(table2.text(r, t2Key), r).second)
            throw GenerateError(table2.where(r) + ": key listed twice");
    // The lookup below finds index keys that Table 2 lacks; this count notices a Table 2 with more
    // rows than the index, which the lookup would pass over.
    if (index.rowCount() != table2.rowCount())
        throw GenerateError("materials_index.csv and table2_materials.csv list different materials");

    // One factor applies to every element file read here, which is why the cache can be keyed by
    // atomic number alone.
    const double edge = editor::edgeOffsetFactor(editor::MaterialRoad::Mixture);
    std::map<int, editor::ElementTable> eleCache;
    GeneratedFiles files;
    for (std::size_t r = 0; r < index.rowCount(); ++r) {
        const std::string where = index.where(r);
        auto found = byKey.find(index.text(r, index.column("key")));
        if (found == byKey.end())
            throw GenerateError(where + ": not in table2_materials.csv");
        const std::size_t t = found->second;
        const std::string& name = table2.text(t, table2.column("name"));
        if (index.text(r, index.column("name")) != name)
            throw GenerateError(where + ": the name differs from Table 2's");
        const std::string fileName = index.text(r, index.column("file_name"));
        if (!editor::usableFileName(fileName))
            throw GenerateError(where + ": file name \"" + fileName + "\" cannot be used");
        const double density = table2.number(t, table2.column("density_g_cm3"));

        std::vector<editor::ElementTable> components;
        std::vector<double> weights;
        for (const CompositionPart& c : parseComposition(table2.text(t, table2.column("composition")), table2.where(t),
                                                          static_cast<std::size_t>(editor::MaxComponents))) {
            auto cached = eleCache.find(c.z);
            if (cached == eleCache.end()) {
                // The element list starts at Z = 1, so carbon, Z = 6, is at index 5.
                // parseComposition has already refused numbers outside the list.
                const Element& e = elements.at(static_cast<std::size_t>(c.z - FirstElement));
                try {
                    cached = eleCache.emplace(c.z, editor::readElementFile(eleDir / (elementFileStem(e) + ".ele"), edge)).first;
                } catch (const editor::BuildError& err) {
                    throw GenerateError(err.what());
                }
            }
            // Components and weights grow together: the same index in both must mean the same
            // element when massFractions and buildMaterial use them.
            components.push_back(cached->second);
            weights.push_back(c.fraction);
        }
        GeneratedFile file;
        file.name = fileName + std::string(extensionOf(index.text(r, index.column("category")), where));
        try {
            const std::vector<double> fractions =
                editor::massFractions(editor::MaterialRoad::Mixture, components, weights);
            file.bytes = editor::materialFileBytes(name, density, editor::buildMaterial(components, fractions));
        } catch (const editor::BuildError& err) {
            throw GenerateError(where + ": " + err.what());
        }
        // Two entries with one name would go to the same path in the output folder. The comparison
        // includes the extension, so it is made after the category has been resolved.
        for (const GeneratedFile& f : files)
            if (f.name == file.name)
                throw GenerateError(where + ": " + file.name + " made twice");
        files.push_back(std::move(file));
    }
    return files;
}

int runMakeMix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "usage: orbek_make_mix <source dir> <ele dir> <out dir>\n";
        return 2;
    }
    try {
        // The complete set is built before writeAll is called, so a refused material means that no
        // file of the set is written.
        const GeneratedFiles files = generateMixFiles(args[0], args[1]);
        writeAll(args[2], files);
        out << "mix: " << files.size() << " files written to " << args[2] << '\n';
        return 0;
    } catch (const GenerateError& e) {
        err << "orbek_make_mix: " << e.what() << '\n';
        return 1;
    }
}

} // namespace orbek::datagen
