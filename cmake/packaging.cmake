# ---- Release: version, installed files, Debian package, and their tests ----
# Included from CMakeLists.txt after the targets exist. `make package` (tools/build-package)
# configures a Release build with NOCTARIS_DEBIAN_PACKAGE=ON; cpack then makes the .deb.

option(NOCTARIS_DEBIAN_PACKAGE
       "Build for the Debian package: dpkg-buildflags hardening and the lintian overrides" OFF)

target_compile_definitions(noctaris PRIVATE NOCTARIS_VERSION="${PROJECT_VERSION}")

# Debian's hardening flags (fortify, stack protector, relro, bindnow, PIE). They go into the
# directory-wide flag variables, which CMake reads once this directory is done, so every
# target gets them although this file comes after the targets. Release's -O3 -DNDEBUG come
# later on the command line and win over dpkg-buildflags' -O2.
if(NOCTARIS_DEBIAN_PACKAGE)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${DEB_CPPFLAGS} ${DEB_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${DEB_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${DEB_LDFLAGS}")
endif()

# Manual pages and the changelog are installed gzipped at the highest level, without a name
# or time stamp in the header (-n), so the same sources always give the same bytes.
set(NOCTARIS_MAN_PAGES noctaris.1 noctaris-import.1)
# gzip_installed(SOURCE OUTPUT): OUTPUT.gz in the build tree, made from SOURCE.
function(gzip_installed source output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
                     COMMAND gzip -9 -n -f ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
set(gzipped ${CMAKE_BINARY_DIR}/doc/changelog.gz)
gzip_installed(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog)
foreach(page ${NOCTARIS_MAN_PAGES})
  gzip_installed(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page})
  list(APPEND gzipped ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION share/man/man1)
endforeach()
add_custom_target(noctaris_gzipped_docs ALL DEPENDS ${gzipped})

# The copyright file (Debian's machine-readable format) holds every licence: the program's
# and that of each data source. It replaces separate licence files.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/noctaris)

# The data installed beside the program, one file a line (data/ in the source tree,
# share/noctaris/ installed). Each file's licence and source belong in packaging/copyright.
set(NOCTARIS_DATA_FILES
    FULL.CAT
    NAMES.TXT
    CONSTELL.TXT
)
foreach(file ${NOCTARIS_DATA_FILES})
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION share/noctaris)
endforeach()

# The observing-list import tool (importer/) and the modules it shares with
# data/build/build_full_cat.py go to share/noctaris/; bin/noctaris-import is a link to it there
# (the tool finds its modules beside its real path), and with them the description of the
# catalogue's columns that the program is built from, which catalog_line.py reads.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/importer/noctaris-import DESTINATION share/noctaris)
install(FILES ${CMAKE_SOURCE_DIR}/importer/catalog_line.py
              ${CMAKE_SOURCE_DIR}/importer/name_match.py
              ${CMAKE_SOURCE_DIR}/importer/name_table.py
              ${CMAKE_SOURCE_DIR}/src/catalog/catalog_columns.def
        DESTINATION share/noctaris)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../share/noctaris/noctaris-import
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/noctaris-import\" SYMBOLIC)")
# The telescope simulator, so that "G" can be tried from an installed program.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/telescope_simulator.py DESTINATION bin
        RENAME noctaris-scope-simulator)

if(NOCTARIS_DEBIAN_PACKAGE)
  # The packaged program is stripped as Debian strips programs: the symbols, and the
  # compilers' .comment and .note sections. The build tree keeps its copy as built.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                  --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/noctaris\"
                  COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION share/lintian/overrides RENAME noctaris)
endif()

# `make package`: a .deb; its library dependencies come from dpkg-shlibdeps, python3 runs
# the import tool and the simulator.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME noctaris)
set(CPACK_PACKAGE_VENDOR "NOCTARIS developers")
# A placeholder address: whoever publishes the package puts their own here (see README.md).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "NOCTARIS developers <noctaris@example.org>")
set(CPACK_PACKAGE_CONTACT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sky positions and telescope GO-TO on an 80 x 25 terminal")
# cpack puts one blank before each line; lines stay under 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "For one observing site it shows where catalogue objects, the Sun, the Moon
and the planets are in the sky, running with the clock or at a set date and
time, sends GO-TO commands to Celestron telescopes over a serial port and keeps
an observing log. It includes a catalogue of nearly 25,000 stars and deep-sky
objects with a table of the names observers type, a tool that turns observing
lists into catalogues, and a telescope simulator.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS python3)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

if(NOCTARIS_TESTS)
  # The manual pages have no roff or macro warnings: any output fails.
  foreach(page ${NOCTARIS_MAN_PAGES})
    get_filename_component(name ${page} NAME_WE)
    add_test(NAME man_page_lint_${name} COMMAND groff -man -ww -z ${CMAKE_SOURCE_DIR}/man/${page})
    set_tests_properties(man_page_lint_${name} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  endforeach()
  # The release package, built in its own folder as `make package` builds it; the tests
  # after it check what it holds and run Debian's checker on it.
  set(release_package ${CMAKE_BINARY_DIR}/release-package)
  add_test(NAME package_build
           COMMAND ${CMAKE_SOURCE_DIR}/tools/build-package ${release_package}/build
                   ${release_package}/out 4)
  set_tests_properties(package_build PROPERTIES TIMEOUT 900 FIXTURES_SETUP release_package)
  add_test(NAME package_contents
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/package/test_package.py
                   ${release_package}/out ${CMAKE_SOURCE_DIR})
  add_test(NAME package_lintian
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/package/test_lintian.py
                   ${release_package}/out ${CMAKE_SOURCE_DIR})
  set_tests_properties(package_contents package_lintian PROPERTIES
                       TIMEOUT 300 FIXTURES_REQUIRED release_package)
endif()
# ---- end of the release block ----
