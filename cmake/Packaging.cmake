# The Debian package (cpack -G DEB from the build directory): both programs in /opt/velmar,
# which is then their program directory (KLAV.INI, CONFIG.INI and the account file beside the
# executables), `velmar` and `velmar-cli` linked into /usr/bin, a desktop entry and its icon.
# The configuration files are the installation's own, not the package's: dpkg neither
# replaces them on upgrade nor deletes them on removal.
set(VELMAR_INSTALL_DIR /opt/velmar)
install(TARGETS velmar velmar-cli RUNTIME DESTINATION ${VELMAR_INSTALL_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
foreach(_program velmar velmar-cli)
  file(CREATE_LINK ${VELMAR_INSTALL_DIR}/${_program} ${CMAKE_BINARY_DIR}/package/${_program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/package/${_program} DESTINATION /usr/bin)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/velmar.desktop DESTINATION /usr/share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/logo.png DESTINATION /usr/share/pixmaps RENAME velmar.png)

set(CPACK_PACKAGE_NAME velmar)
set(CPACK_PACKAGE_VERSION ${VELMAR_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "VELMAR")
set(CPACK_PACKAGE_CONTACT "VELMAR <velmar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Anexos do Tribunal de Contas da contabilidade pública municipal")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, qt6-qpa-plugins, libfbclient2, firebird3.0-server-core, libinih1, libxlsxwriter4, fonts-liberation2")
set(CPACK_GENERATOR DEB)
include(CPack)
