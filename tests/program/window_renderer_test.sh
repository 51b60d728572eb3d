#!/usr/bin/env bash
# The window test with one of SDL's renderers presenting the picture, as on
# a machine with a GPU, instead of the window's framebuffer: the pointer's
# mapping and the screenshots must not depend on the way of presenting.
# Arguments: the zok binary, the build directory, the source directory.
SDL_RENDER_DRIVER=software exec bash "$(dirname "$0")/window_test.sh" "$@"
