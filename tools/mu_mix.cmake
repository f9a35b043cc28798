# The delivered materials of mu_mix/, from Hubbell and Seltzer's Tables 2 and 4 and data/mu_ele.
add_library(orbek_make_mu_mix_lib STATIC make_mu_mix.cpp)
target_link_libraries(orbek_make_mu_mix_lib PUBLIC orbek_datagen_lib orbek_coef_compute)
set_target_properties(orbek_make_mu_mix_lib PROPERTIES AUTOMOC OFF)

add_executable(orbek_make_mu_mix make_mu_mix_main.cpp)
target_link_libraries(orbek_make_mu_mix PRIVATE orbek_make_mu_mix_lib)
set_target_properties(orbek_make_mu_mix PROPERTIES AUTOMOC OFF)

# Rewrites data/mu_mix in the source tree (after data/mu_ele):
#   cmake --build <build dir> --target orbek_regenerate_mu_mix
add_custom_target(orbek_regenerate_mu_mix
  COMMAND orbek_make_mu_mix ${PROJECT_SOURCE_DIR}/data/source ${PROJECT_SOURCE_DIR}/data/mu_ele
          ${PROJECT_SOURCE_DIR}/data/mu_mix
  COMMENT "Generating data/mu_mix from data/source and data/mu_ele"
  VERBATIM)
