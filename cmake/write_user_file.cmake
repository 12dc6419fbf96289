# Gives the game folder the build's first-run user file, unless the player has one.
if(NOT EXISTS "${USER_FILE}")
  file(COPY_FILE "${NEW_USER_FILE}" "${USER_FILE}")
endif()
