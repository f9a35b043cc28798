#pragma once
// Small tables for the computation tests, built the way "OK" builds the module data.
#include <string>

#include "xsec_viewer/cross_section_file.h"

namespace xsec::test {

inline CrossSectionModule moduleFrom(const std::string& bytes)
{
    CrossSectionModule m;
    storeTable(parseCrossSectionTable(bytes), m);
    computeFractions(m);
    return m;
}

inline CrossSectionModule moduleFromFile(const std::string& path)
{
    CrossSectionModule m;
    storeTable(readCrossSectionTable(path), m);
    computeFractions(m);
    return m;
}

} // namespace xsec::test
