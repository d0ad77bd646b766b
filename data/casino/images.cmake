# Pellor Casino's pictures: data/casino/images/*.txt are recipes in the card
# games' format, drawn by pellor-imagegen into the casino's loose folder.
file(GLOB _casino_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/images/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_casino_recipes})
# The win animations' pictures the casino shares with the card games are
# drawn from the card games' own recipes (their cels are placed from the
# stage's corner, which the casino puts at its window's corner); the
# casino's own ones are in images/celebrations.txt.
set(_shared_celebration_recipes ${CMAKE_SOURCE_DIR}/data/card-games/images/celebrations.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_shared_celebration_recipes})
file(STRINGS ${_shared_celebration_recipes} _celebration_lines REGEX "^24000[0-9][0-9][ \t]")
set(_shared_celebrations "# Made from data/card-games/images/celebrations.txt by data/casino/images.cmake.\n")
foreach(_line ${_celebration_lines})
  string(REGEX MATCH "^[0-9]+" _number "${_line}")
  if((_number GREATER_EQUAL 2400003 AND _number LESS_EQUAL 2400004) OR _number EQUAL 2400010
     OR _number EQUAL 2400013 OR _number EQUAL 2400015 OR (_number GREATER_EQUAL 2400032 AND _number LESS_EQUAL 2400037)
     OR (_number GREATER_EQUAL 2400042 AND _number LESS_EQUAL 2400043) OR _number EQUAL 2400048
     OR (_number GREATER_EQUAL 2400054 AND _number LESS_EQUAL 2400093))
    string(APPEND _shared_celebrations "${_line}\n")
  endif()
endforeach()
set(_shared_recipe ${CMAKE_CURRENT_BINARY_DIR}/casino-shared-celebrations.txt)
file(CONFIGURE OUTPUT ${_shared_recipe} CONTENT "${_shared_celebrations}")
list(APPEND _casino_recipes ${_shared_recipe})
set(_casino_pictures "")
foreach(_recipe ${_casino_recipes})
  file(STRINGS ${_recipe} _lines REGEX "^[0-9]+[ \t]")
  foreach(_line ${_lines})
    string(REGEX MATCH "^[0-9]+" _number "${_line}")
    list(APPEND _casino_pictures ${PELLOR_CASINO_LOOSE}/${_number}.tex)
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${_casino_pictures}
  COMMAND pellor-imagegen ${PELLOR_CASINO_LOOSE} ${_casino_recipes}
  DEPENDS pellor-imagegen ${_casino_recipes}
  COMMENT "Drawing the casino's pictures"
  VERBATIM)
pellor_casino_resources(${_casino_pictures})
