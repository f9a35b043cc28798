# The delivered materials of mix/, made by the material editor's own save from data/ele.
add_library(orbek_make_mix_lib STATIC make_mix.cpp)
target_link_libraries(orbek_make_mix_lib PUBLIC orbek_datagen_lib orbek_material_builder)

add_executable(orbek_make_mix make_mix_main.cpp)
target_link_libraries(orbek_make_mix PRIVATE orbek_make_mix_lib)

# Rewrites data/mix in the source tree (after data/ele):
#   cmake --build <build dir> --target orbek_regenerate_mix
add_custom_target(orbek_regenerate_mix
  COMMAND orbek_make_mix ${PROJECT_SOURCE_DIR}/data/source ${PROJECT_SOURCE_DIR}/data/ele
          ${PROJECT_SOURCE_DIR}/data/mix
  COMMENT "Generating data/mix from data/ele"
  VERBATIM)
