# The characters' spoken lines: data/card-games/voices/voices.txt gives each
# voice its synthesizer, settings and archive, voices/<id>.txt its lines.
# pellor-voicegen speaks them into one loose folder per archive (one command
# per archive, so that the archives are made side by side) and pellor-pod
# packs each into bin/characters/<archive>.pod, where the program looks for
# the characters' archives. Spoken lines are cached in the build folder:
# only changed lines are spoken again.
set(_voices_folder ${CMAKE_CURRENT_LIST_DIR}/voices)
set(_voices_list ${_voices_folder}/voices.txt)
set(_voices_cache ${CMAKE_BINARY_DIR}/data/card-games/voices-cache)
set(_voices_loose ${CMAKE_BINARY_DIR}/data/card-games/voices)
set(PELLOR_CHARACTERS_DIR ${PELLOR_BIN_DIR}/characters)
file(MAKE_DIRECTORY ${PELLOR_CHARACTERS_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_voices_list})

# Voices by archive: "<id> <archive> ..." lines.
file(STRINGS ${_voices_list} _voice_lines REGEX "^[ \t]*[0-9]")
set(_voice_archives "")
foreach(_line ${_voice_lines})
  string(REGEX MATCH "^[ \t]*([0-9]+)[ \t]+([^ \t]+)" _match "${_line}")
  set(_id ${CMAKE_MATCH_1})
  set(_archive ${CMAKE_MATCH_2})
  list(APPEND _voice_archives ${_archive})
  list(APPEND _voice_ids_${_archive} ${_id})
endforeach()
list(REMOVE_DUPLICATES _voice_archives)

set(_voice_outputs "")
foreach(_archive ${_voice_archives})
  set(_texts "")
  foreach(_id ${_voice_ids_${_archive}})
    list(APPEND _texts ${_voices_folder}/${_id}.txt)
  endforeach()
  set(_pod ${PELLOR_CHARACTERS_DIR}/${_archive}.pod)
  add_custom_command(
    OUTPUT ${_pod}
    COMMAND pellor-voicegen build ${_voices_list} ${_voices_folder} ${_voices_cache} ${_voices_loose}/${_archive}
            ${_voice_ids_${_archive}}
    COMMAND pellor-pod pack ${_voices_loose}/${_archive} ${_pod}
    DEPENDS pellor-voicegen pellor-pod ${_voices_list} ${_texts}
    COMMENT "Speaking the lines of ${_archive}.pod"
    VERBATIM)
  list(APPEND _voice_outputs ${_pod})
endforeach()
add_custom_target(card_games_voices ALL DEPENDS ${_voice_outputs})
