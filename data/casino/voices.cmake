# The casino's spoken lines (voices/voices.txt and voices/<id>.txt): the
# seated characters' archives join the card games' in bin/characters/, the
# dealer's "dealers.pod" lies beside the program
# (pellor_voice_archives, tools/voicegen/voices.cmake).
pellor_voice_archives(TARGET casino_voices LINES ${CMAKE_CURRENT_LIST_DIR}/voices
                      WORK ${CMAKE_BINARY_DIR}/data/casino PODS ${PELLOR_BIN_DIR}/characters
                      BESIDE ${PELLOR_BIN_DIR} dealers)
