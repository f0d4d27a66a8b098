# A small JSON writer for the recorder's configuration, sourced by
# explorer/show and explorer/record.sh: any text (a path with quotes,
# backslashes, tabs or newlines in it) becomes a valid JSON string.

# TEXT as a JSON string, every character JSON requires escaped.
json_string() {
    local text=$1 out="" char i
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        case $char in
            '"' | '\') out+="\\$char" ;;
            [[:cntrl:]]) printf -v char '\\u%04x' "'$char"; out+=$char ;;
            *) out+=$char ;;
        esac
    done
    printf '"%s"' "$out"
}

# A JSON array of the values, each JSON already.
json_array() {
    local IFS=,
    printf '[%s]' "$*"
}

# A JSON object of KEY VALUE pairs, each VALUE JSON already.
json_object() {
    local out="" sep=""
    while [ $# -ge 2 ]; do
        out+="$sep$(json_string "$1"):$2"
        sep=,
        shift 2
    done
    printf '{%s}' "$out"
}
