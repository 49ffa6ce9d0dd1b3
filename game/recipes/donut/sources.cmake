# Sources of game/recipes/donut (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  recipes/donut/Decoration.cpp
  recipes/donut/DecorationCalls.cpp
  recipes/donut/Donut_Making_2_Main.cpp
  recipes/donut/Donut_Making_3.cpp
  recipes/donut/Donut_Making_4.cpp
  recipes/donut/Donut_MaskDetect.cpp
  recipes/donut/DonutMembers.cpp
  recipes/donut/Eating.cpp
  recipes/donut/DonutSteps.cpp
  recipes/donut/Frying.cpp
  recipes/donut/Cream.cpp
  recipes/donut/Next_Btn_Donut_Making.cpp
)
