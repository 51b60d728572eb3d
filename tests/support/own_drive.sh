# Sourced by the whole-program tests: a run reads and writes only a drive C:
# of the test's own.
# own_drive WORK BUILD_DIR: makes WORK/drive (C:/ZOK with the game's graphics
# data) for --drive-c, and points the user's data folder to one whose
# graphics data are damaged, so that a run that reads the user's folder
# instead of its drive fails with "Bad number in data file".
own_drive() {
  local work=$1 build_dir=$2
  mkdir -p "$work/drive/zok" "$work/not-the-drive/zok"
  cp "$build_dir"/data/*.dat "$work/drive/zok/"
  for name in zokdat.dat weitzok.dat plusvier.dat; do
    echo "not the test's drive" >"$work/not-the-drive/zok/$name"
  done
  export XDG_DATA_HOME="$work/not-the-drive" HOME="$work/not-the-drive"
}
