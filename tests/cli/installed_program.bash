# Sourced by the command-line tests: make_installed DIR makes DIR a program
# folder that counts as installed (it carries the per-user marker) and reads
# the stage's data through links, so its runs keep their files in the XDG
# folders of the environment instead of beside the program.
make_installed() {
  mkdir -p "$1/Data"
  local f
  for f in "${LK_STAGE_DIR:?}"/Data/*; do ln -s "$f" "$1/Data/"; done
  echo "installed" >"$1/Data/per-user"
}
