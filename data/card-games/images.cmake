# Pictures: data/card-games/images/*.txt are recipes, one picture per line
# that starts with its resource number; pellor-imagegen draws them all into
# "<number>.tex" files (figures and gestures also "<number + k>.cds" frames).
# They are drawn again only when a recipe or the tool changes. The game tiles on the main screen show their tables with the
# standard card faces (cardfaces.cmake, included before this fragment).
file(GLOB _image_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/images/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_image_recipes})
set(_image_outputs "")
foreach(_recipe ${_image_recipes})
  file(STRINGS ${_recipe} _lines REGEX "^[0-9]+[ \t]")
  foreach(_line ${_lines})
    string(REGEX MATCH "^[0-9]+" _number "${_line}")
    list(APPEND _image_outputs ${PELLOR_CARD_LOOSE}/${_number}.tex)
    # Figures write their idles, gestures their variants as "CDS " data at
    # the number + k.
    if(_line MATCHES "[ \t](idles|variants)=([0-9]+)" AND CMAKE_MATCH_2 GREATER 0)
      math(EXPR _last "${CMAKE_MATCH_2} - 1")
      foreach(_k RANGE ${_last})
        math(EXPR _cds "${_number} + ${_k}")
        list(APPEND _image_outputs ${PELLOR_CARD_LOOSE}/${_cds}.cds)
      endforeach()
    endif()
  endforeach()
endforeach()
set(_tile_faces ${PELLOR_CARD_LOOSE}/3150144.tex)
if(_image_outputs)
  add_custom_command(
    OUTPUT ${_image_outputs}
    COMMAND pellor-imagegen --faces ${_tile_faces} ${PELLOR_CARD_LOOSE} ${_image_recipes}
    DEPENDS pellor-imagegen ${_tile_faces} ${_image_recipes}
    COMMENT "Drawing pictures"
    VERBATIM)
  pellor_card_resources(${_image_outputs})
endif()
