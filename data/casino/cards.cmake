# The blackjack table's cards, cut by pellor-cardfaces from the card games'
# face sheet (data/card-games/cardfaces.cmake): a picture for each place at
# the table (5001-5004 the seats, 5007 the dealer) and the sideways card of
# a doubled hand (5008), 54 cels each.
set(_bj_sheet ${CMAKE_BINARY_DIR}/data/card-games/cardfaces/sheet.png)
set(_bj_cards "")
foreach(_number 5001 5002 5003 5004 5007 5008)
  list(APPEND _bj_cards ${PELLOR_CASINO_LOOSE}/${_number}.tex)
endforeach()
add_custom_command(
  OUTPUT ${_bj_cards}
  COMMAND pellor-cardfaces blackjack ${_bj_sheet} ${PELLOR_CASINO_LOOSE}
  DEPENDS pellor-cardfaces ${_bj_sheet}
  COMMENT "Cutting the blackjack table's cards"
  VERBATIM)
pellor_casino_resources(${_bj_cards})
