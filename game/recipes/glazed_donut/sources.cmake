# Sources of game/recipes/glazed_donut (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  recipes/glazed_donut/Glaze_Donut_5_Main.cpp
  recipes/glazed_donut/Glaze_Donut_Making_1_Main.cpp
  recipes/glazed_donut/GlazedMembers.cpp
  recipes/glazed_donut/Next_Btn_Glaze_Donut_Making.cpp
)
