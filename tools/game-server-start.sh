# Sourced by the scripts that run the game beside the local game server.
#
# start_game_server SERVER DATABASE MAPS LOG: starts the server program on a
# free loopback port, its standard error appended to LOG; sets server_pid,
# and port to the port it announces (empty when it did not start within
# 10 s). The server is stopped when the script exits or is interrupted.
start_game_server() {
  local announcement
  announcement=$(mktemp)
  "$1" --port 0 --database "$2" --maps "$3" >"$announcement" 2>>"$4" &
  server_pid=$!
  trap stop_game_server EXIT
  # Turned into a normal exit, so the EXIT trap stops the server.
  trap 'exit 130' INT
  trap 'exit 143' TERM
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^listening on \([0-9][0-9]*\)$/\1/p' "$announcement")
    if [ -n "$port" ] || ! kill -0 "$server_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  rm -f "$announcement"
}

stop_game_server() {
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
