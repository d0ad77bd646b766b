# What Pellor Casino takes from the card games' data as it is: the fonts, the
# face creator's catalogue (the sign-in draws the players' made faces from
# it), and the card faces as its six big card-front styles (each four pictures, one per
# seat design, of 54 cels): bridge, poker and solitaire, each jumbo
# (the large-index faces) and plain (the standard faces).
set(_casino_shared "")
set(_copies "")
foreach(_file ${PELLOR_CARD_FONT_FILES})
  get_filename_component(_name ${_file} NAME)
  list(APPEND _casino_shared ${PELLOR_CASINO_LOOSE}/${_name})
  list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${_file} ${PELLOR_CASINO_LOOSE}/${_name})
endforeach()
set(_face_sources "")
foreach(_style 3150140 3150144 3150148 3150152 3150156 3150160)
  # Jumbo styles (140, 148, 156) from the large-index faces, the others from
  # the standard faces.
  math(EXPR _jumbo "(${_style} - 3150140) % 8")
  if(_jumbo EQUAL 0)
    set(_from 3150140)
  else()
    set(_from 3150144)
  endif()
  foreach(_design 0 1 2 3)
    math(EXPR _source "${_from} + ${_design}")
    math(EXPR _target "${_style} + ${_design}")
    list(APPEND _face_sources ${PELLOR_CARD_LOOSE}/${_source}.tex)
    list(APPEND _casino_shared ${PELLOR_CASINO_LOOSE}/${_target}.tex)
    list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${PELLOR_CARD_LOOSE}/${_source}.tex
         ${PELLOR_CASINO_LOOSE}/${_target}.tex)
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _face_sources)
set(_catalogue ${CMAKE_SOURCE_DIR}/data/card-games/faces/catalogue.ini)
list(APPEND _casino_shared ${PELLOR_CASINO_LOOSE}/1022005.ini)
list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${_catalogue} ${PELLOR_CASINO_LOOSE}/1022005.ini)
# The face maker's own catalogue, whose torsos list their clothing: resource
# 1020000 and the copy 1000001 it writes into the faces folder.
set(_face_maker_catalogue ${CMAKE_SOURCE_DIR}/data/casino/faces/catalogue.ini)
foreach(_number 1020000 1000001)
  list(APPEND _casino_shared ${PELLOR_CASINO_LOOSE}/${_number}.ini)
  list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${_face_maker_catalogue}
       ${PELLOR_CASINO_LOOSE}/${_number}.ini)
endforeach()
add_custom_command(
  OUTPUT ${_casino_shared}
  ${_copies}
  DEPENDS ${PELLOR_CARD_FONT_FILES} ${_face_sources} ${_catalogue} ${_face_maker_catalogue}
  COMMENT "Taking the card games' fonts and card faces into the casino's data"
  VERBATIM)
pellor_casino_resources(${_casino_shared})
