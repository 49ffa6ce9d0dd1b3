# Sources of game/interaction (paths relative to game/).
target_sources(sprinkles_game PRIVATE
)
