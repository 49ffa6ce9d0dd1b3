# Copies page.js into the page with the size of the game's program (sprinkles.wasm) written where
# it says `0 /* sprinkles.wasm bytes */`, so the loading bar knows how far along the download is:
#   cmake -DIN=<page/page.js> -DOUT=<page>/page.js -DWASM=<page>/sprinkles.wasm -P page_size.cmake
file(SIZE ${WASM} _bytes)
file(READ ${IN} _text)
string(REPLACE "0 /* sprinkles.wasm bytes */" "${_bytes} /* sprinkles.wasm bytes */" _text "${_text}")
# Rewritten only when it changes, so the page's compressed copies and offline copy stay put.
file(WRITE ${OUT}.part "${_text}")
file(COPY_FILE ${OUT}.part ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.part)
