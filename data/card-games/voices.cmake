# The characters' spoken lines (voices/voices.txt and voices/<id>.txt), one
# archive each in bin/characters/, where the program looks for the
# characters' archives (pellor_voice_archives, tools/voicegen/voices.cmake).
set(PELLOR_CHARACTERS_DIR ${PELLOR_BIN_DIR}/characters)
pellor_voice_archives(TARGET card_games_voices LINES ${CMAKE_CURRENT_LIST_DIR}/voices
                      WORK ${CMAKE_BINARY_DIR}/data/card-games PODS ${PELLOR_CHARACTERS_DIR})
