# Installing and packaging on Linux. Component "app": the program with its desktop entry, icons,
# data store file type, AppStream metadata and manual page. Component "store": the store tool
# with its manual page. CPack's DEB generator makes one package of each, vantaro and
# vantaro-store (scripts/package.sh builds and checks them). Elsewhere this file does nothing.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

include(GNUInstallDirs)

set(VANTARO_APP_ID "org.corvale.vantaro")
set(VANTARO_DEB_MAINTAINER "Vantaro developers <developers@vantaro.invalid>")
set(VANTARO_DEB_RELEASE 1)
set(VANTARO_DEB_VERSION "${PROJECT_VERSION}-${VANTARO_DEB_RELEASE}")
set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_binary ${PROJECT_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the Debian changelog go in gzipped without a name or time stamp, so the same
# sources give the same package. They are made when CMake runs (again whenever a source changes),
# so an install needs no build target of its own.
configure_file(${packaging_source}/changelog.Debian.in ${packaging_binary}/changelog.Debian @ONLY)
find_program(VANTARO_GZIP gzip REQUIRED)
foreach(source IN ITEMS ${packaging_source}/vantaro.1 ${packaging_source}/vantaro-store.1
                        ${packaging_binary}/changelog.Debian)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND ${VANTARO_GZIP} -n -9 -c ${source} OUTPUT_FILE ${packaging_binary}/${name}.gz
                  RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip of ${source} failed: ${gzip_result}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging_source}/vantaro.1
                                                               ${packaging_source}/vantaro-store.1)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc)
set(lintian_dir ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
# The packages are not uploaded to Debian: their first changelog entry has no bug of its archive to close.
foreach(package vantaro vantaro-store)
  file(WRITE ${packaging_binary}/lintian/${package} "${package}: initial-upload-closes-no-bugs\n")
endforeach()

# The store tool (its binary is installed by src/tools).
install(FILES ${packaging_binary}/vantaro-store.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT store)
install(FILES ${packaging_source}/copyright ${packaging_binary}/changelog.Debian.gz
        DESTINATION ${doc_dir}/vantaro-store COMPONENT store)
install(FILES ${packaging_binary}/lintian/vantaro-store DESTINATION ${lintian_dir} COMPONENT store)
set(components store)

# The program (its binary is installed by src/app).
if(TARGET vantaro)
  set(icons ${PROJECT_SOURCE_DIR}/src/app/icons)
  install(FILES ${packaging_source}/${VANTARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT app)
  install(FILES ${packaging_source}/${VANTARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT app)
  install(FILES ${packaging_source}/vantaro.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT app)
  install(FILES ${icons}/vantaro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${icons}/vantaro-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME vantaro.png COMPONENT app)
  endforeach()
  install(FILES ${packaging_binary}/vantaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
  install(FILES ${packaging_source}/copyright ${packaging_binary}/changelog.Debian.gz
          DESTINATION ${doc_dir}/vantaro COMPONENT app)
  install(FILES ${packaging_binary}/lintian/vantaro DESTINATION ${lintian_dir} COMPONENT app)
  list(PREPEND components app)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantaro)
set(CPACK_PACKAGE_VENDOR "${VANTARO_ORGANISATION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# Only the two components: install rules of anything else in the tree stay out of the packages.
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VANTARO_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTARO_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The program spell-checks with the British English dictionary and works without it. The two
# packages are independent: neither runs the other.
set(CPACK_DEBIAN_APP_PACKAGE_NAME vantaro)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION education)
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS hunspell-en-gb)
set(CPACK_DEBIAN_APP_DESCRIPTION "school year planner for teachers
Vantaro keeps a teacher's school year in one data store file: forms, pupils,
staff, subjects and sets, curricula, terms, weeks, days and the weekly
timetable; long-term, medium-term and lesson plans; assessments, targets and
achievements; notes and absences; and the annual pupil reports, which it
spell-checks in British English.
Every page is a grid whose cells behave like links.")

set(CPACK_DEBIAN_STORE_PACKAGE_NAME vantaro-store)
set(CPACK_DEBIAN_STORE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_STORE_DESCRIPTION "command-line tool for Vantaro data store files
vantaro-store works on the school year files of Vantaro without a display:
it shows what a data store holds, checks and repairs its integrity, copies it
packed or as plain text, makes a new one, and packs or unpacks the LHA archive
a store is kept in.")

include(CPack)
