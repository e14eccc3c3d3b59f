# Copyright: 2026 TORVEL Dururavivo
# GNU General Public License v3.0+ (see https://www.gnu.org/licenses/gpl-3.0.txt)
"""Ansible module: a text replaced in the web pages of a directory by wendrix-cli."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: replace
short_description: Replace a text in the web pages of a directory with wendrix-cli
description:
  - Runs C(wendrix-cli --json) on the host and reports C(changed) when a page was rewritten,
    or when the redirect rules of I(write_redirects) changed.
  - Every byte of a page other than the replaced texts stays as it is; the texts are converted
    into each page's own encoding, and each page is replaced in one step.
  - In check mode the run is C(wendrix-cli -n), which writes nothing at all.
  - In diff mode the unified diff of every change (C(wendrix-cli -n --diff)) is returned.
  - Each run that changes pages is kept in the journal of the user the module runs as, so that
    C(wendrix-cli --undo) on the host puts the pages back; the result's I(run) is its number,
    which a task with I(state=undone) takes back.
  - Every value reaches wendrix-cli as the value of its option (C(--exclude=GLOB)) or after
    C(--), so that none can start an option of its own.
version_added: "0.4.0"
options:
  search:
    description: The text to find. Not with I(pairs_file).
    type: str
  replace:
    description: The text to put in its place (may be empty). Not with I(pairs_file).
    type: str
  state:
    description: C(present) runs the replacement; C(undone) undoes the run I(run) on the host
      (C(wendrix-cli --undo RUN)), and reports no change when it is undone already. In check
      mode an undo changes nothing and says how many pages it would put back.
    type: str
    choices: [present, undone]
    default: present
  run:
    description: With I(state=undone), the number of the run to undo, as the result of the task
      that made it returns it in I(run).
    type: int
  path:
    description: The directories whose pages are rewritten; needed with I(state=present).
    type: list
    elements: path
  depth:
    description: Also sub-directories, this many levels down; 0 is the directory alone.
    type: int
    default: 0
  recursive:
    description: Also sub-directories, every level down (C(-r)); not with a I(depth) above 0.
    type: bool
    default: false
  exclude:
    description: Leave out the pages and directories whose name matches one of these globs, in
      exact case (C(--exclude)).
    type: list
    elements: str
  exclude_dir:
    description: Leave out the directories whose name matches one of these globs
      (C(--exclude-dir)).
    type: list
    elements: str
  max_count:
    description: Make at most this many replacements in each page (C(-m)); 1 or more.
    type: int
  keep_times:
    description: A changed page keeps its old modification time (C(--keep-times)).
    type: bool
    default: false
  patterns:
    description: The pages to take, globs matched in either case (wendrix-cli's default is
      C(*.htm), which takes C(.html) too).
    type: list
    elements: str
  ignore_case:
    description: ASCII letters match in either case (C(-i)); otherwise case matches exactly
      (C(-c)), as in grep.
    type: bool
    default: false
  regex:
    description: I(search) is a PCRE2 pattern and I(replace) takes C($1) (C(-E)).
    type: bool
    default: false
  whole_words:
    description: Match whole words only (C(-w)).
    type: bool
    default: false
  address:
    description: I(search) and I(replace) are web addresses, found in every form a page
      writes them, at whole hosts and path segments (C(--address)). Hosts match in either
      case and paths in exact case, so not with I(regex), I(whole_words) or I(ignore_case);
      with I(pairs_file) each line is a pair of addresses.
    type: bool
    default: false
  links_only:
    description: A match counts only where a page holds addresses (C(--links-only)) - link
      attributes (each C(srcset) candidate), a refresh's and the social meta's content, CSS
      C(url()) and C(@import) in style attributes, C(<style>) and style-sheet pages (with
      I(patterns) C(*.htm) and C(*.css)), a sitemap's C(<loc>) and a robots.txt's
      C(Sitemap:) lines (with C(*.xml) and C(robots.txt)) - never in text, comments,
      C(<code>), C(<pre>) or C(<textarea>).
    type: bool
    default: false
  in_scripts:
    description: With I(links_only), also the string literals of C(<script>) elements and
      JSON-LD, and inline event handlers (C(--in-scripts)); not without I(links_only).
    type: bool
    default: false
  pairs_file:
    description: A file on the host with one pair a line, SEARCH<tab>REPLACE (C(-f)); with
      I(address), a redirect map, which must be the file of the user the module runs as and
      writable by that user alone (not a link).
    type: path
  map_format:
    description: With I(address) and I(pairs_file), the format of the map (C(--map-format));
      without it a map is recognised where every line fits one format.
    type: str
    choices: [tsv, csv, apache, nginx, netlify]
  site:
    description: With I(address), the site's own address (C(--site)); a path alone of the map
      then stands for that address in every form.
    type: str
  write_redirects:
    description: With I(address) and I(pairs_file), once the pages are done, write the map as
      a server's redirect rules (C(--write-redirects)), the most specific first. A file below
      a I(path) is part of the run and of its undo; one elsewhere (the server's
      configuration) is not. A file that exists must be the user's, whose mode it keeps; a new
      one is 0644, and a link there is replaced, never written through. In check mode nothing
      is written; in diff mode the rules' diff comes with the pages'.
    type: dict
    suboptions:
      format:
        description: The server's format.
        type: str
        choices: [apache, nginx, netlify]
        required: true
      path:
        description: The file of the rules on the host.
        type: path
        required: true
  encoding:
    description: Take every page as being in this encoding, such as windows-1252.
    type: str
  backup:
    description: Keep a copy of each original in the temporary directory (C(-b)).
    type: bool
    default: false
  backup_suffix:
    description: Keep a backup of each page beside it, named its name and this suffix, with the
      page's mode, owner and group (C(--backup-suffix)), as C(sed -i.bak) does; not with
      I(backup). A web server serves such a backup as text.
    type: str
  journal:
    description: Keep the run in the journal, so that it can be undone.
    type: bool
    default: true
  executable:
    description: The wendrix-cli to run.
    type: path
    default: wendrix-cli
notes:
  - Supports check mode and diff mode.
requirements:
  - wendrix-cli on the host
author:
  - TORVEL Dururavivo (@dururavivo)
"""

EXAMPLES = r"""
- name: The old address becomes the new one in every page of the site
  wendrix.site.replace:
    search: http://old.example
    replace: https://new.example
    path: /var/www/site
    depth: 5

- name: The blog moves, in every form its pages write its address
  wendrix.site.replace:
    search: http://old.example/blog/
    replace: https://new.example/news/
    address: true
    path: /var/www/site
    depth: 5

- name: The old host leaves the links, scripts included, and stays in the text
  wendrix.site.replace:
    search: http://old.example/
    replace: https://new.example/
    address: true
    links_only: true
    in_scripts: true
    path: /var/www/site
    patterns: ["*.htm", "*.css"]

- name: Every level down but the caches, each page's original beside it
  wendrix.site.replace:
    search: http://old.example
    replace: https://new.example
    path: /var/www/site
    recursive: true
    exclude_dir: [cache]
    backup_suffix: .bak
  register: moved

- name: The move taken back, backups and all
  wendrix.site.replace:
    state: undone
    run: "{{ moved.run }}"

- name: The site moves by its nginx map, and the server gets the map as Apache's rules
  wendrix.site.replace:
    pairs_file: /etc/site/redirects.nginx
    map_format: nginx
    address: true
    links_only: true
    site: https://old.example
    write_redirects:
      format: apache
      path: /etc/apache2/conf-available/old-example-redirects.conf
    path: /var/www/site
    recursive: true

- name: Many redirects at once, in the pages and the templates
  wendrix.site.replace:
    pairs_file: /etc/site/redirects.tsv
    path:
      - /var/www/site
      - /var/www/templates
    patterns: ["*.htm", "*.tpl"]
"""

RETURN = r"""
replacements:
  description: Replacements in the pages changed (in check mode, those that would be).
  returned: always
  type: int
pages_changed:
  description: Pages rewritten (in check mode, those that would be).
  returned: always
  type: int
pages:
  description: Each page with a replacement, as wendrix-cli --json tells it.
  returned: always
  type: list
  elements: dict
  sample: [{"path": "/var/www/site/index.htm", "replacements": 2, "changed": true}]
rules:
  description: The redirect rules of I(write_redirects), as wendrix-cli --json tells them -
    C(path), C(changed) (they differ from what the file held; in check mode, would) and
    C(undo) (undo takes them back with the run).
  returned: when the rules were written (in check mode, would be)
  type: dict
  sample: {"path": "/etc/nginx/redirects.conf", "changed": true, "undo": false}
errors:
  description: The errors of the run, each with its page (or null) and message.
  returned: always
  type: list
  elements: dict
summary:
  description: The summary object of wendrix-cli --json.
  returned: when the run got to its end
  type: dict
run:
  description: The run's number in the journal on the host, for I(state=undone); null where it
    kept none (check mode, I(journal=false), nothing replaced). With I(state=undone), the run
    undone.
  returned: always
  type: int
undo:
  description: With I(state=undone), the undo object of wendrix-cli --json --undo (what was put
    back, what was left as it is, the backups beside the pages); in check mode, the run as
    wendrix-cli --list-runs --json lists it.
  returned: with state=undone
  type: dict
would_put_back:
  description: In check mode with I(state=undone), the pages of the run not put back yet, which
    the undo would put back unless they changed since.
  returned: in check mode with state=undone
  type: int
exit_status:
  description: The exit status of wendrix-cli, 0 when something was replaced (in check mode,
    would be), 1 when nothing matched; a task fails on any other, with C(rc).
  returned: always
  type: int
"""

import json

from ansible.module_utils.basic import AnsibleModule

# wendrix-cli's exit status: 0 replaced, 1 nothing matched, 2 trouble.
NOTHING_MATCHED = 1
# What wendrix-cli refuses beside --address: an address's case is its own.
NOT_WITH_ADDRESS = ("regex", "whole_words", "ignore_case")
# Each flag and its option of wendrix-cli.
FLAGS = (("regex", "-E"), ("whole_words", "-w"), ("links_only", "--links-only"),
         ("in_scripts", "--in-scripts"), ("recursive", "-r"), ("keep_times", "--keep-times"))
# Each list of texts and its option, one option a text.
TEXT_LISTS = (("patterns", "--pattern"), ("exclude", "--exclude"),
              ("exclude_dir", "--exclude-dir"))
# The other texts given as an option's value.
SINGLE_TEXTS = ("backup_suffix", "encoding", "pairs_file", "site")
# The formats of maps, and of the servers' rules written from one.
MAP_FORMATS = ("tsv", "csv", "apache", "nginx", "netlify")
SERVER_FORMATS = ("apache", "nginx", "netlify")
# The options of maps and what each needs beside it, as wendrix-cli asks.
NEEDS = (("map_format", ("address", "pairs_file")), ("site", ("address",)),
         ("write_redirects", ("address", "pairs_file")))

ARGUMENT_SPEC = dict(
    state=dict(type="str", choices=["present", "undone"], default="present"),
    run=dict(type="int"),
    search=dict(type="str"),
    replace=dict(type="str"),
    path=dict(type="list", elements="path"),
    depth=dict(type="int", default=0),
    recursive=dict(type="bool", default=False),
    patterns=dict(type="list", elements="str"),
    exclude=dict(type="list", elements="str"),
    exclude_dir=dict(type="list", elements="str"),
    max_count=dict(type="int"),
    ignore_case=dict(type="bool", default=False),
    regex=dict(type="bool", default=False),
    whole_words=dict(type="bool", default=False),
    address=dict(type="bool", default=False),
    links_only=dict(type="bool", default=False),
    in_scripts=dict(type="bool", default=False),
    pairs_file=dict(type="path"),
    map_format=dict(type="str", choices=list(MAP_FORMATS)),
    site=dict(type="str"),
    write_redirects=dict(type="dict", options=dict(
        format=dict(type="str", choices=list(SERVER_FORMATS), required=True),
        path=dict(type="path", required=True),
    )),
    encoding=dict(type="str"),
    keep_times=dict(type="bool", default=False),
    backup=dict(type="bool", default=False),
    backup_suffix=dict(type="str"),
    journal=dict(type="bool", default=True),
    executable=dict(type="path", default="wendrix-cli"),
)


def valued(option, value):
    """An option with its value in one argument: a value can never be taken for an option.
    Empty, it would make wendrix-cli take the next argument for its value."""
    return "%s=%s" % (option, value)


def map_options(params):
    """How a map is read, the site of its paths alone, and the rules written from it."""
    args = []
    if params["map_format"]:
        args.append(valued("--map-format", params["map_format"]))
    if params["site"] is not None:
        args.append(valued("--site", params["site"]))
    rules = params["write_redirects"]
    if rules:
        args.append(valued("--write-redirects", "%s:%s" % (rules["format"], rules["path"])))
    return args


def run_options(params):
    """The options of matching and scope, the same for the diff and for the run."""
    args = []
    if params["depth"]:
        args.append(valued("--depth", params["depth"]))
    for name, option in TEXT_LISTS:
        args += [valued(option, text) for text in params[name] or []]
    if params["max_count"] is not None:
        args.append(valued("--max-count", params["max_count"]))
    # Always said, so that the run means the same whatever wendrix-cli's default; an
    # address takes neither.
    if params["address"]:
        args.append("--address")
    else:
        args.append("-i" if params["ignore_case"] else "-c")
    args += [option for name, option in FLAGS if params[name]]
    if params["encoding"]:
        args.append(valued("--encoding", params["encoding"]))
    args += map_options(params)
    if params["pairs_file"]:
        args += [valued("--pairs", params["pairs_file"]), "--"]
    else:
        args += ["--", params["search"], params["replace"]]
    return args + params["path"]


def refusal(params):
    """What wendrix-cli would refuse, said before anything is run; None when nothing is."""
    refused = [name for name in NOT_WITH_ADDRESS if params["address"] and params[name]]
    if refused:
        return "address cannot be used with " + ", ".join(refused)
    if params["in_scripts"] and not params["links_only"]:
        return "in_scripts needs links_only"
    if params["recursive"] and params["depth"]:
        return "recursive cannot be used with depth"
    if params["backup"] and params["backup_suffix"] is not None:
        return "backup cannot be used with backup_suffix"
    if params["max_count"] is not None and params["max_count"] < 1:
        return "max_count must be 1 or more"
    for name, needed in NEEDS:
        missing = [other for other in needed if not params[other]]
        if params[name] is not None and missing:
            return "%s needs %s" % (name, " and ".join(missing))
    for name in [name for name, option in TEXT_LISTS] + list(SINGLE_TEXTS):
        values = params[name] if isinstance(params[name], list) else [params[name]]
        if "" in values:
            return "%s cannot hold an empty text" % name
    return None


def read_objects(stdout):
    """The JSON objects of wendrix-cli --json, one a line."""
    objects = []
    for line in stdout.splitlines():
        line = line.strip()
        if line:
            objects.append(json.loads(line))
    return objects


def run_json(module, args, result):
    """wendrix-cli's exit status and JSON objects; a task fails on output that is not JSON."""
    rc, out, err = module.run_command(args)
    # Not as rc: Ansible takes a result's rc other than 0 for a failure, and nothing matched
    # is none.
    result.update(exit_status=rc, cmd=args)
    try:
        return rc, err, read_objects(out)
    except ValueError as error:
        module.fail_json(msg="wendrix-cli printed something that is not JSON: %s" % error,
                         rc=rc, stdout=out, stderr=err, **result)


def fail_on_trouble(module, rc, err, result, messages):
    """A task fails on any exit status but replaced and nothing matched."""
    if rc not in (0, NOTHING_MATCHED):
        module.fail_json(msg="; ".join(m for m in messages if m) or err.strip()
                         or "wendrix-cli failed", rc=rc, stderr=err, **result)


def diff_of(module, executable, options, result):
    """The diff of what the run would change, for diff mode."""
    diff_args = [executable, "-n", "--diff", "-q", "--color", "never"] + options
    rc, out, err = module.run_command(diff_args)
    if rc not in (0, NOTHING_MATCHED):
        module.fail_json(msg="wendrix-cli could not make the diff: " + err.strip(),
                         rc=rc, stderr=err, cmd=diff_args, **result)
    if out:
        result["diff"] = dict(prepared=out)


def replace_texts(module, executable, result):
    """The run, or in check mode what it would change."""
    params = module.params
    options = run_options(params)
    result.update(replacements=0, pages_changed=0, pages=[], errors=[], run=None)
    if module._diff:
        diff_of(module, executable, options, result)
    run_args = [executable, "--json"]
    if module.check_mode:
        run_args.append("-n")
    if params["backup"]:
        run_args.append("-b")
    if params["backup_suffix"] is not None:
        run_args.append(valued("--backup-suffix", params["backup_suffix"]))
    if not params["journal"]:
        run_args.append("--no-journal")
    rc, err, objects = run_json(module, run_args + options, result)
    for told in objects:
        kind = told.get("type")
        if kind == "page":
            result["pages"].append(told)
        elif kind == "error":
            result["errors"].append(told)
        elif kind == "rules":
            result["rules"] = told
        elif kind == "summary":
            result.update(summary=told, replacements=told["replacements"],
                          pages_changed=told["pages_changed"], run=told.get("run"))
    # Rules that differ from what their file held are a change, pages or none.
    rules_changed = result.get("rules", {}).get("changed", False)
    result["changed"] = result["pages_changed"] > 0 or rules_changed
    # A run that never got to its summary was refused before it began.
    fail_on_trouble(module, rc if "summary" in result else max(rc, 2), err, result,
                    [error["message"] for error in result["errors"]])


def undo_preview(module, executable, result):
    """What the undo would put back, from the journal's list of runs: nothing is touched."""
    number = module.params["run"]
    rc, err, objects = run_json(module, [executable, "--list-runs", "--json"], result)
    fail_on_trouble(module, rc, err, result,
                    [told.get("message") for told in objects if told.get("type") == "error"])
    listed = [told for told in objects if told.get("type") == "run" and told["number"] == number]
    if not listed:
        module.fail_json(msg="There is no run %d in the journal." % number, **result)
    run = listed[0]
    result.update(undo=run, would_put_back=run["pages"] - run["pages_undone"])
    result["changed"] = run["state"] != "undone" and result["would_put_back"] > 0


def undo_run(module, executable, result):
    """The undo of the run on the host; one undone already changes nothing."""
    rc, err, objects = run_json(
        module, [executable, "--json", valued("--undo", module.params["run"])], result)
    undone = [told for told in objects if told.get("type") == "undo"]
    if not undone:
        fail_on_trouble(module, max(rc, 2), err, result,
                        [told.get("message") for told in objects if told.get("type") == "error"])
    told = result["undo"] = undone[0]
    put_back = told["put_back"] + told["backups_removed"] + told["backups_put_back"]
    result["changed"] = put_back > 0
    fail_on_trouble(module, rc, err, result, [error["message"] for error in told["errors"]])


def main():
    module = AnsibleModule(
        argument_spec=ARGUMENT_SPEC,
        required_together=[("search", "replace")],
        mutually_exclusive=[("search", "pairs_file")],
        required_if=[("state", "present", ("path",)),
                     ("state", "present", ("search", "pairs_file"), True),
                     ("state", "undone", ("run",))],
        supports_check_mode=True,
    )
    params = module.params
    result = dict(changed=False)
    if params["state"] == "undone":
        executable = module.get_bin_path(params["executable"], required=True)
        result["run"] = params["run"]
        (undo_preview if module.check_mode else undo_run)(module, executable, result)
        module.exit_json(**result)
    refused = refusal(params)
    if refused:
        module.fail_json(msg=refused)
    executable = module.get_bin_path(params["executable"], required=True)
    replace_texts(module, executable, result)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
