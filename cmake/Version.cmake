# The version the packages and `izleme --version` carry: the project's version
# and, in a git checkout, the date and short hash of the commit built, as a
# Debian snapshot version (8.2.1+git20261213.1a2b3c4) that sorts by date.
# Outside git (a source tarball) it is the project's version alone.
# IZLEME_RELEASE_DATE (YYYY-MM-DD) and IZLEME_RELEASE_TIME (RFC 2822) are the
# commit's, or the configure time's outside git, for the changelog and metainfo.
set(IZLEME_PACKAGE_VERSION "${PROJECT_VERSION}")
string(TIMESTAMP IZLEME_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP IZLEME_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
            ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --abbrev=7
            "--format=%h %cd" "--date=format-local:%Y%m%d %Y-%m-%d %a, %d %b %Y %H:%M:%S +0000"
    OUTPUT_VARIABLE izleme_git OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE izleme_git_result ERROR_QUIET)
  if(izleme_git_result EQUAL 0 AND izleme_git MATCHES "^([0-9a-f]+) ([0-9]+) ([0-9-]+) (.+)$")
    set(IZLEME_PACKAGE_VERSION "${PROJECT_VERSION}+git${CMAKE_MATCH_2}.${CMAKE_MATCH_1}")
    set(IZLEME_RELEASE_DATE "${CMAKE_MATCH_3}")
    set(IZLEME_RELEASE_TIME "${CMAKE_MATCH_4}")
  endif()
endif()
message(STATUS "izleme version ${IZLEME_PACKAGE_VERSION}")
