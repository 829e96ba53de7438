# The advert and link settings (set in cmake/Identity.cmake) as the game's
# code reads them.
foreach(setting REBOUND_AD_UNIT REBOUND_LINK_SITE REBOUND_LINK_MOBILE REBOUND_LINK_STORE)
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not contain quotes, backslashes or line breaks")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/ads/AdSettings.h.in ${CMAKE_BINARY_DIR}/generated/ads/AdSettings.h @ONLY)
target_include_directories(rebound_game PUBLIC ${CMAKE_BINARY_DIR}/generated)
