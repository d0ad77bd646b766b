# pellor_voice_archives(TARGET <target> LINES <folder> WORK <folder>
#                       PODS <folder> [BESIDE <folder> <archive>...])
# Speaks a product's lines into its archives: LINES/voices.txt gives each
# voice its synthesizer, settings and archive, LINES/<id>.txt its lines.
# pellor-voicegen speaks each archive into a loose folder of its own (one
# command per archive, so that the archives are made side by side) and
# pellor-pod packs it into <archive>.pod: in PODS, or in the BESIDE folder for
# the archives named after it (the casino's dealer sits beside the program,
# not among the characters). Spoken lines are cached per archive under WORK:
# only changed lines are spoken again.
function(pellor_voice_archives)
  cmake_parse_arguments(_v "" "TARGET;LINES;WORK;PODS" "BESIDE" ${ARGN})
  set(_list ${_v_LINES}/voices.txt)
  file(MAKE_DIRECTORY ${_v_PODS})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
  set(_beside_folder "")
  set(_beside "")
  if(_v_BESIDE)
    list(POP_FRONT _v_BESIDE _beside_folder)
    set(_beside ${_v_BESIDE})
  endif()

  # Voices by archive: "<id> <archive> ..." lines.
  file(STRINGS ${_list} _voice_lines REGEX "^[ \t]*[0-9]")
  set(_archives "")
  foreach(_line ${_voice_lines})
    string(REGEX MATCH "^[ \t]*([0-9]+)[ \t]+([^ \t]+)" _match "${_line}")
    list(APPEND _archives ${CMAKE_MATCH_2})
    list(APPEND _ids_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
  endforeach()
  list(REMOVE_DUPLICATES _archives)

  set(_outputs "")
  foreach(_archive ${_archives})
    set(_texts "")
    foreach(_id ${_ids_${_archive}})
      list(APPEND _texts ${_v_LINES}/${_id}.txt)
    endforeach()
    set(_pod ${_v_PODS}/${_archive}.pod)
    if(_archive IN_LIST _beside)
      set(_pod ${_beside_folder}/${_archive}.pod)
    endif()
    add_custom_command(
      OUTPUT ${_pod}
      COMMAND pellor-voicegen build ${_list} ${_v_LINES} ${_v_WORK}/voices-cache/${_archive}
              ${_v_WORK}/voices/${_archive} ${_ids_${_archive}}
      COMMAND pellor-pod pack ${_v_WORK}/voices/${_archive} ${_pod}
      DEPENDS pellor-voicegen pellor-pod ${_list} ${_texts}
      COMMENT "Speaking the lines of ${_archive}.pod"
      VERBATIM)
    list(APPEND _outputs ${_pod})
  endforeach()
  add_custom_target(${_v_TARGET} ALL DEPENDS ${_outputs})
endfunction()
