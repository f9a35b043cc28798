#pragma once
// Texts the menu program supplies itself: its message title, its messages, the footer and the
// citations of the data sources that come with the system.

namespace menu {

inline constexpr const char* DefaultTitle = "OrbekMenu";

inline constexpr const char* EnterUserNameMessage = " Enter the user name ";
inline constexpr const char* FileNotSavedMessage = " The file could not be saved ";
inline constexpr const char* CannotStartMessage = " The program could not be started ";

inline constexpr const char* SampleUserName = "Tavqorn";

inline constexpr const char* FooterText = "Orbek-V7, version 1.0";

// Each citation fits its label on one line, or on the lines the label is tall enough for.
inline constexpr const char* XcomTitle = "XCOM : Photon cross section database";
inline constexpr const char* XcomCitation =
    "M. J. Berger, J. H. Hubbell, S. M. Seltzer et al., NBSIR 87-3597";
inline constexpr const char* AttenuationTablesTitle =
    "Tables of X-Ray Mass Attenuation Coefficients and Mass Energy-Absorption Coefficients "
    "1 keV to 20 MeV for Elements Z = 1 to 92 and 48 Additional Substances of Dosimetric Interest";
inline constexpr const char* AttenuationTablesAuthors = "J. H. Hubbell, S. M. Seltzer";
inline constexpr const char* AttenuationTablesReport = "NISTIR 5632 (1995)";
inline constexpr const char* EnergyTransferTitle =
    "Mass energy-transfer coefficients computed from the LLNL\r\n"
    "Evaluated Photon Data Library and Evaluated Atomic Data Library";
inline constexpr const char* EnergyTransferCitation =
    "D. E. Cullen et al., EPDL97, UCRL-50400 Vol. 6 Rev. 5 (1997);\r\n"
    "S. T. Perkins et al., EADL, UCRL-50400 Vol. 30 (1991)";

} // namespace menu
