# Writes the page's service worker: the list of every file of the page and a version made from
# their contents. Run by the build after every part has put its files in place:
#   cmake -DPAGE_DIR=<page> -DTEMPLATE=<sw.js.in> -P precache.cmake
file(GLOB_RECURSE _files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM _files sw.js)
# The compressed copies beside the files are the server's affair, not the page's.
list(FILTER _files EXCLUDE REGEX "\\.(br|gz|part)$")
list(SORT _files)
set(_list "")
set(_sums "")
foreach(_f IN LISTS _files)
  # Each file with the start of a hash of its bytes: the worker checks a copy it takes from the
  # browser's HTTP cache against it, so a previous build's file is never kept by mistake.
  file(SHA256 ${PAGE_DIR}/${_f} _sha)
  string(SUBSTRING ${_sha} 0 16 _sha)
  string(APPEND _sums "${_f} ${_sha}\n")
  if(_list)
    string(APPEND _list ",\n  ")
  endif()
  string(APPEND _list "['${_f}', '${_sha}']")
endforeach()
string(MD5 SPRINKLES_PAGE_VERSION "${_sums}")
string(SUBSTRING ${SPRINKLES_PAGE_VERSION} 0 12 SPRINKLES_PAGE_VERSION)
set(SPRINKLES_PAGE_FILES "\n  ${_list}\n")
# Rewritten only when it changes, so an unchanged build leaves the browser's copy alone.
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
