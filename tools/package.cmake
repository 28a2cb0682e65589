# The Debian package of the installed program (cpack -G DEB in a build made by package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalimbrosia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Kalimbrosia developers <${KAL_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play General MIDI sounds from an Arturia MiniLab 3 keyboard")
set(CPACK_PACKAGE_DESCRIPTION
"Kalimbrosia turns an Arturia MiniLab 3 USB MIDI keyboard into a
self-contained instrument, without a DAW: the keys play General MIDI
sounds from a SoundFont bank, the pads play a drum kit, the encoder
walks through the sounds and the faders and knobs set the mix. The
keyboard's display shows the sound and the control being moved, the
pads light up, and the window draws the controller as it is played.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KAL_WEBSITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm | timgm6mb-soundfont")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
