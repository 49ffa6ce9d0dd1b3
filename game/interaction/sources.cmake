# Sources of game/interaction (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  interaction/DragItem.cpp
  interaction/DragMembers.cpp
  interaction/DragTools.cpp
  interaction/DragSwipes.cpp
  interaction/DragDg.cpp
  interaction/FillBars.cpp
  interaction/Needles.cpp
  interaction/TiltWatchers.cpp
  interaction/RotaryHandle.cpp
  interaction/DustBin.cpp
  interaction/Indicators.cpp
)
