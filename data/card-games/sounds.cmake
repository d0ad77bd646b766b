# Sounds: data/card-games/sounds/effects.txt lists the effects, made into
# "<number>.ogg" resources of the archive; data/card-games/sounds/songs.txt
# lists the songs, made into bin/music/<number>.ogg. pellor-soundgen makes
# them all, one command per song so that they are made side by side.
set(_effects_recipes ${CMAKE_CURRENT_LIST_DIR}/sounds/effects.txt)
set(_songs_recipes ${CMAKE_CURRENT_LIST_DIR}/sounds/songs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_effects_recipes} ${_songs_recipes})

# The number at the start of every recipe line.
function(_pellor_recipe_numbers file out)
  file(STRINGS ${file} _lines REGEX "^[ \t]*[0-9]")
  set(_numbers "")
  foreach(_line ${_lines})
    string(REGEX MATCH "[0-9]+" _number "${_line}")
    list(APPEND _numbers ${_number})
  endforeach()
  set(${out} ${_numbers} PARENT_SCOPE)
endfunction()

# Every effect of a recipe file made into folder/<number>.ogg by one command
# and handed to the product's add function (pellor_card_resources,
# pellor_casino_resources).
function(pellor_effects recipes folder add)
  _pellor_recipe_numbers(${recipes} _effect_numbers)
  set(_effect_outputs "")
  foreach(_number ${_effect_numbers})
    list(APPEND _effect_outputs ${folder}/${_number}.ogg)
  endforeach()
  add_custom_command(
    OUTPUT ${_effect_outputs}
    COMMAND pellor-soundgen effects ${recipes} ${folder}
    DEPENDS pellor-soundgen ${recipes}
    COMMENT "Making sound effects"
    VERBATIM)
  cmake_language(CALL ${add} ${_effect_outputs})
endfunction()
pellor_effects(${_effects_recipes} ${PELLOR_CARD_LOOSE} pellor_card_resources)

# Each song of a recipe file made into folder/<number>.ogg and handed to the
# product's add function (pellor_card_music, pellor_casino_music).
function(pellor_songs recipes folder add)
  _pellor_recipe_numbers(${recipes} _song_numbers)
  foreach(_number ${_song_numbers})
    set(_song ${folder}/${_number}.ogg)
    add_custom_command(
      OUTPUT ${_song}
      COMMAND pellor-soundgen song ${recipes} ${folder} ${_number}
      DEPENDS pellor-soundgen ${recipes}
      COMMENT "Making song ${_number}"
      VERBATIM)
    cmake_language(CALL ${add} ${_song})
  endforeach()
endfunction()
pellor_songs(${_songs_recipes} ${PELLOR_CARD_MUSIC} pellor_card_music)
