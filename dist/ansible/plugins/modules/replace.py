# Copyright: 2026 TORVEL Dururavivo
# GNU General Public License v3.0+ (see https://www.gnu.org/licenses/gpl-3.0.txt)
"""Ansible module: a text replaced in the web pages of a directory by wendrix-cli."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: replace
short_description: Replace a text in the web pages of a directory with wendrix-cli
description:
  - Runs C(wendrix-cli --json) on the host and reports C(changed) when a page was rewritten.
  - Every byte of a page other than the replaced texts stays as it is; the texts are converted
    into each page's own encoding, and each page is replaced in one step.
  - In check mode the run is C(wendrix-cli -n), which writes nothing at all.
  - In diff mode the unified diff of every change (C(wendrix-cli -n --diff)) is returned.
  - Each run that changes pages is kept in the journal of the user the module runs as, so that
    C(wendrix-cli --undo) on the host puts the pages back.
version_added: "0.4.0"
options:
  search:
    description: The text to find. Not with I(pairs_file).
    type: str
  replace:
    description: The text to put in its place (may be empty). Not with I(pairs_file).
    type: str
  path:
    description: The directories whose pages are rewritten.
    type: list
    elements: path
    required: true
  depth:
    description: Also sub-directories, this many levels down; 0 is the directory alone.
    type: int
    default: 0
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
      I(patterns) C(*.htm) and C(*.css)) - never in text, comments, C(<code>), C(<pre>) or
      C(<textarea>).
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
    depth: 5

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
# The formats of maps, and of the servers' rules written from one.
MAP_FORMATS = ("tsv", "csv", "apache", "nginx", "netlify")
SERVER_FORMATS = ("apache", "nginx", "netlify")
# The options of maps and what each needs beside it, as wendrix-cli asks.
NEEDS = (("map_format", ("address", "pairs_file")), ("site", ("address",)),
         ("write_redirects", ("address", "pairs_file")))
# Each flag of matching and its option of wendrix-cli.
FLAGS = (("regex", "-E"), ("whole_words", "-w"), ("links_only", "--links-only"),
         ("in_scripts", "--in-scripts"))


def valued(option, value):
    """An option with its value in one argument, so that no value can start an option."""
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
    for pattern in params["patterns"] or []:
        args.append(valued("--pattern", pattern))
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


def read_objects(stdout):
    """The JSON objects of wendrix-cli --json, one a line."""
    objects = []
    for line in stdout.splitlines():
        line = line.strip()
        if line:
            objects.append(json.loads(line))
    return objects


def main():
    module = AnsibleModule(
        argument_spec=dict(
            search=dict(type="str"),
            replace=dict(type="str"),
            path=dict(type="list", elements="path", required=True),
            depth=dict(type="int", default=0),
            patterns=dict(type="list", elements="str"),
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
            backup=dict(type="bool", default=False),
            journal=dict(type="bool", default=True),
            executable=dict(type="path", default="wendrix-cli"),
        ),
        required_together=[("search", "replace")],
        required_one_of=[("search", "pairs_file")],
        mutually_exclusive=[("search", "pairs_file")],
        supports_check_mode=True,
    )
    params = module.params
    refused = [name for name in NOT_WITH_ADDRESS if params["address"] and params[name]]
    if refused:
        module.fail_json(msg="address cannot be used with " + ", ".join(refused))
    if params["in_scripts"] and not params["links_only"]:
        module.fail_json(msg="in_scripts needs links_only")
    for name, needed in NEEDS:
        missing = [other for other in needed if not params[other]]
        if params[name] is not None and missing:
            module.fail_json(msg="%s needs %s" % (name, " and ".join(missing)))
    executable = module.get_bin_path(params["executable"], required=True)
    options = run_options(params)
    result = dict(changed=False, replacements=0, pages_changed=0, pages=[], errors=[])

    if module._diff:
        diff_args = [executable, "-n", "--diff", "-q", "--color", "never"] + options
        rc, out, err = module.run_command(diff_args)
        if rc not in (0, NOTHING_MATCHED):
            module.fail_json(msg="wendrix-cli could not make the diff: " + err.strip(),
                             rc=rc, stderr=err, cmd=diff_args, **result)
        if out:
            result["diff"] = dict(prepared=out)

    run_args = [executable, "--json"]
    if module.check_mode:
        run_args.append("-n")
    if params["backup"]:
        run_args.append("-b")
    if not params["journal"]:
        run_args.append("--no-journal")
    rc, out, err = module.run_command(run_args + options)
    # Not as rc: Ansible takes a result's rc other than 0 for a failure, and nothing matched
    # is none.
    result.update(exit_status=rc, cmd=run_args + options)
    try:
        objects = read_objects(out)
    except ValueError as error:
        module.fail_json(msg="wendrix-cli printed something that is not JSON: %s" % error,
                         rc=rc, stdout=out, stderr=err, **result)

    for told in objects:
        kind = told.get("type")
        if kind == "page":
            result["pages"].append(told)
        elif kind == "error":
            result["errors"].append(told)
        elif kind == "rules":
            result["rules"] = told
        elif kind == "summary":
            result["summary"] = told
            result["replacements"] = told["replacements"]
            result["pages_changed"] = told["pages_changed"]
    rules_changed = result.get("rules", {}).get("changed", False)
    result["changed"] = result["pages_changed"] > 0 or rules_changed

    if rc not in (0, NOTHING_MATCHED) or "summary" not in result:
        messages = [error["message"] for error in result["errors"]] or [err.strip()]
        module.fail_json(msg="; ".join(m for m in messages if m) or "wendrix-cli failed",
                         rc=rc, stderr=err, **result)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
