# Settings of the build for adverts and link buttons. Set them at configure
# time, for example:
#   cmake -S . -B build -DREBOUND_LINK_MOBILE=https://m.studio.test/tanks
set(REBOUND_AD_UNIT "house-interstitial" CACHE STRING
    "Advert unit identifier of the full-screen advert (the built-in provider ignores it)")
set(REBOUND_LINK_PRODUCT "rebound-tanks" CACHE STRING
    "The product named by the links' utm_medium query value")
set(REBOUND_LINK_SITE "https://games.example.com/?utm_source=Html5Game&utm_medium=${REBOUND_LINK_PRODUCT}"
    CACHE STRING "The games web site (link buttons' r_link, the redirect button)")
set(REBOUND_LINK_MOBILE "https://m.games.example.com/?utm_source=Html5Game&utm_medium=${REBOUND_LINK_PRODUCT}"
    CACHE STRING "The mobile web site, which the link buttons open (m_link)")
set(REBOUND_LINK_STORE "https://apps.example.com/app/rebound-tanks" CACHE STRING
    "An app's page in the mobile app store (a_link)")

foreach(setting REBOUND_AD_UNIT REBOUND_LINK_SITE REBOUND_LINK_MOBILE REBOUND_LINK_STORE)
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not contain quotes, backslashes or line breaks")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/ads/AdSettings.h.in ${CMAKE_BINARY_DIR}/generated/ads/AdSettings.h @ONLY)
target_include_directories(rebound_game PUBLIC ${CMAKE_BINARY_DIR}/generated)
