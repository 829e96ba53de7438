# Who the game says it comes from, and where its pages are: the one place a
# packager sets them (see the README, "For packagers"). Every default here is
# a placeholder under example.com until the game has a home of its own; a
# package made with any of them left as it is warns when it is made.
#   cmake -S . -B build -DREBOUND_APP_ID=net.studio.ReboundTanks \
#     -DREBOUND_MAINTAINER="Studio <games@studio.net>" -DREBOUND_HOMEPAGE=https://studio.net/tanks ...
set(REBOUND_APP_ID "com.example.ReboundTanks" CACHE STRING
    "Reverse-domain id of the desktop entry, the icon and the metainfo")
set(REBOUND_DEVELOPER "The Rebound Tanks developers" CACHE STRING "Who makes the game (software centres, the package)")
set(REBOUND_MAINTAINER "The Rebound Tanks developers <rebound-tanks@example.com>" CACHE STRING
    "Name and address of the package's maintainer")
set(REBOUND_HOMEPAGE "https://games.example.com/rebound-tanks" CACHE STRING "The game's home page")
set(REBOUND_SCREENSHOT_URL "${REBOUND_HOMEPAGE}/screenshots" CACHE STRING
    "Where the screenshots the build takes are published (software centres fetch them from there)")

# Adverts and link buttons.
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

# The settings above still at a placeholder.
set(REBOUND_PLACEHOLDERS)
foreach(setting REBOUND_APP_ID REBOUND_MAINTAINER REBOUND_HOMEPAGE REBOUND_SCREENSHOT_URL REBOUND_LINK_SITE
                REBOUND_LINK_MOBILE REBOUND_LINK_STORE)
  if("${${setting}}" MATCHES "(^|[^a-z0-9])example\\.com([^a-z0-9]|$)|^com\\.example\\.")
    list(APPEND REBOUND_PLACEHOLDERS ${setting})
  endif()
endforeach()
