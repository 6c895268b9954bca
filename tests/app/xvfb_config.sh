# The designer keeps its layout in the user's configuration folder: each run of the real
# program starts from a folder of its own in $work, so no run sees what another stored. Unless
# the script asks for a first run (XVFB_FIRST_RUN=1), the store holds what the scripts' steps
# expect: no editor opened after an insertion, and tool windows narrow enough (the left ones 240
# pixels wide, the data tree 200) that what the scripts touch on a page is in view at 100 %. Where
# things are on the screen the scripts ask the program (xvfb_common.sh). Sourced, after $work
# is made.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
if [ "${XVFB_FIRST_RUN:-0}" != 1 ]; then
  cat >"$XDG_CONFIG_HOME/Quorvi Works.ini" <<'LAYOUT'
[Form5.TqvxDesignerForm]
Scale=1
WorkspaceColor=-16777211
EditAfterInsert=0
[Dock5.LeftDockSite2]
Width=240
[Dock5.RightDockSite]
Width=200
LAYOUT
fi
