# Sources of game/recipes/milkshake (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  recipes/milkshake/Shaking_Main_2.cpp
  recipes/milkshake/ShakeMembers.cpp
)
