#!/usr/bin/env python3
"""Builds the Windows Installer package of an installed Orifexa folder with wixl (msitools).

Usage: make_msi.py --stage FOLDER --version X.Y.Z --product NAME --company NAME --icon ICO --output MSI

FOLDER is the program as `cmake --install` lays it out (orifexa.exe, orifexa-cli.exe, assets/,
fonts/, the package marker). Every file becomes a component of its own whose GUID follows from
its path, so a later version's package knows the same files by the same components.

What the package does:
- installs for the current user by default, with no administrator rights, into
  %LOCALAPPDATA%\\Programs\\<product>; ALLUSERS=1 installs for every user into Program Files;
- puts the shortcut "<product>" with the program icon in the Start menu;
- puts the folder on PATH, for orifexa-cli.exe, only when asked (ADD_TO_PATH=1);
- registers orifexa.exe in "Open with" for .json files, never as their default program;
- replaces any other version, earlier or the same, of the same upgrade code (a major upgrade);
- shows the product in "Apps & features" with its version, publisher and icon;
- removes on uninstall every file, shortcut and registry value it put down, and nothing else.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ElementTree

# Never change it: Windows Installer finds the earlier versions to replace by it.
UPGRADE_CODE = "D3982F67-30E5-4077-BEE4-94F8C2EF9210"
WIX = "http://schemas.microsoft.com/wix/2006/wi"
# The PATH entries by scope: the Environment table's name ("=-" sets the variable on install
# and takes the value back out on uninstall, "*" is the system's variable) and the component's
# condition.
PATH_ENTRIES = {"user": ("=-PATH", "NOT ALLUSERS=1"), "machine": ("=-*PATH", "ALLUSERS=1")}


def component_guid(key):
    return str(uuid.uuid5(uuid.UUID(UPGRADE_CODE), key)).upper()


def identifier(prefix, relative):
    """An MSI identifier (letters, digits, underscores and dots) named after a path."""
    cleaned = "".join(c if c.isalnum() or c in "._" else "_" for c in relative)
    return f"{prefix}_{cleaned}"[:72]


def element(parent, tag, **attributes):
    return ElementTree.SubElement(parent, tag, {k.rstrip("_"): v for k, v in attributes.items()})


def registry_key_path(component, company, product, name):
    """A value in the installing user's hive as the component's key path, as Windows Installer
    wants for components in a user's profile and for shortcuts."""
    element(component, "RegistryValue", Root="HKCU", Key=f"Software\\{company}\\{product}", Name=name,
            Type="integer", Value="1", KeyPath="yes")


def descriptor(stage, version, product, company, icon, base):
    """The WiX descriptor; wixl takes source files by paths relative to BASE, its folder."""
    ElementTree.register_namespace("", WIX)
    wix = ElementTree.Element("Wix", xmlns=WIX)
    product_element = element(wix, "Product", Id="*", Name=product, Language="1033", Codepage="1252",
                              Version=version, Manufacturer=company, UpgradeCode=UPGRADE_CODE)
    element(product_element, "Package", InstallerVersion="500", Compressed="yes", InstallScope="perUser",
            Manufacturer=company, Description=f"{product} {version}")
    # A major upgrade that also replaces another build of the same version; a later version
    # already installed stops the installation.
    upgrade = element(product_element, "Upgrade", Id=UPGRADE_CODE)
    element(upgrade, "UpgradeVersion", Minimum="0.0.0", IncludeMinimum="yes", Maximum=version,
            IncludeMaximum="yes", Property="OLDERVERSIONFOUND")
    element(upgrade, "UpgradeVersion", Minimum=version, IncludeMinimum="no", OnlyDetect="yes",
            Property="NEWERVERSIONFOUND")
    element(product_element, "Condition", Message=f"A later version of {product} is already installed.").text = \
        "NOT NEWERVERSIONFOUND"
    element(product_element, "Media", Id="1", Cabinet="orifexa.cab", EmbedCab="yes")
    element(product_element, "Icon", Id="orifexa.ico", SourceFile=os.path.relpath(icon, base))
    element(product_element, "Property", Id="ARPPRODUCTICON", Value="orifexa.ico")
    element(product_element, "Property", Id="ARPNOMODIFY", Value="1")

    target = element(product_element, "Directory", Id="TARGETDIR", Name="SourceDir")
    local = element(target, "Directory", Id="LocalAppDataFolder")
    programs = element(local, "Directory", Id="UserProgramsFolder", Name="Programs")
    install_dir = element(programs, "Directory", Id="INSTALLDIR", Name=product)
    element(target, "Directory", Id="ProgramFiles64Folder")
    element(target, "Directory", Id="ProgramMenuFolder")
    # Per machine the folder is Program Files' instead; set before the folders are resolved.
    element(product_element, "CustomAction", Id="PerMachineFolder", Property="INSTALLDIR",
            Value=f"[ProgramFiles64Folder]{product}\\")
    # "Apps & features" and IT's inventory tools show where the program is.
    element(product_element, "CustomAction", Id="InstallLocation", Property="ARPINSTALLLOCATION", Value="[INSTALLDIR]")
    # The console twin goes on PATH when asked: its feature's level is above the default.
    element(product_element, "CustomAction", Id="PathOnRequest", Property="INSTALLLEVEL", Value="1000")
    for sequence_name in ("InstallExecuteSequence", "InstallUISequence"):
        sequence = element(product_element, sequence_name)
        element(sequence, "Custom", Action="PerMachineFolder", Before="CostFinalize").text = "ALLUSERS=1"
        element(sequence, "Custom", Action="PathOnRequest", Before="CostFinalize").text = "ADD_TO_PATH=1"
        if sequence_name == "InstallExecuteSequence":
            element(sequence, "Custom", Action="InstallLocation", After="CostFinalize")
            # Early: the earlier version goes as a whole before this one's files come.
            element(sequence, "RemoveExistingProducts", Sequence="1401")

    program_feature = element(product_element, "Feature", Id="Program", Title=product, Level="1",
                              Absent="disallow")
    folders = {"": install_dir}
    for root, directories, files in os.walk(stage):
        directories.sort()
        relative_root = os.path.relpath(root, stage).replace(os.sep, "/")
        relative_root = "" if relative_root == "." else relative_root
        parent = folders[relative_root]
        for name in directories:
            relative = f"{relative_root}/{name}".lstrip("/")
            folders[relative] = element(parent, "Directory", Id=identifier("dir", relative), Name=name)
        for name in sorted(files):
            relative = f"{relative_root}/{name}".lstrip("/")
            component_id = identifier("c", relative)
            component = element(parent, "Component", Id=component_id, Guid=component_guid(relative), Win64="yes")
            element(component, "File", Id=identifier("f", relative), Name=name,
                    Source=os.path.relpath(os.path.join(root, name), base), KeyPath="yes")
            element(program_feature, "ComponentRef", Id=component_id)

    # The shortcut, in a component whose key path is a registry value (a shortcut cannot be one).
    start_menu = element(element(product_element, "DirectoryRef", Id="ProgramMenuFolder"), "Component",
                         Id="StartMenuShortcut", Guid=component_guid("start menu shortcut"), Win64="yes")
    element(start_menu, "Shortcut", Id="ProgramShortcut", Name=product, Description=product,
            Target="[INSTALLDIR]orifexa.exe", WorkingDirectory="INSTALLDIR", Icon="orifexa.ico")
    registry_key_path(start_menu, company, product, "StartMenuShortcut")
    element(program_feature, "ComponentRef", Id="StartMenuShortcut")

    # "Open with" for .json files, never their default program: the application's own key
    # (its open command and the types it supports) and the program in .json's list of openers,
    # in the user's classes per user and the machine's per machine (HKMU); .json's own default is
    # never written. Uninstalling removes the values with their component.
    open_with = element(element(product_element, "DirectoryRef", Id="INSTALLDIR"), "Component", Id="OpenWith",
                        Guid=component_guid("open with json"), Win64="yes")
    application = "Software\\Classes\\Applications\\orifexa.exe"
    for key, name, value in ((f"{application}\\shell\\open\\command", None, '"[INSTALLDIR]orifexa.exe" "%1"'),
                             (application, "FriendlyAppName", product),
                             (f"{application}\\SupportedTypes", ".json", "json"),
                             ("Software\\Classes\\.json\\OpenWithList\\orifexa.exe", "Opener", product)):
        attributes = {"Root": "HKMU", "Key": key, "Type": "string", "Value": value}
        if name is not None:
            attributes["Name"] = name
        element(open_with, "RegistryValue", **attributes)
    registry_key_path(open_with, company, product, "OpenWith")
    element(program_feature, "ComponentRef", Id="OpenWith")

    # The console twin on PATH: off unless ADD_TO_PATH=1; the user's PATH per user, the
    # system's per machine.
    path_feature = element(product_element, "Feature", Id="PathEntry", Title="orifexa-cli on PATH", Level="1000")
    for scope in PATH_ENTRIES:
        component = element(element(product_element, "DirectoryRef", Id="INSTALLDIR"), "Component",
                            Id=f"PathEntry_{scope}", Guid=component_guid(f"path entry {scope}"), Win64="yes")
        registry_key_path(component, company, product, "PathEntry")
        element(path_feature, "ComponentRef", Id=f"PathEntry_{scope}")
    return ElementTree.ElementTree(wix)


def queries_beyond_wixl(version):
    """What wixl cannot write, as SQL for msibuild: the upgrade's inclusive maximum (wixl drops
    IncludeMaximum), the "Open with" values' HKMU root, and the folder appended to PATH (wixl knows neither Environment elements
    nor component conditions; "[~];" keeps the value there was)."""
    include_minimum_and_maximum = 256 | 512
    queries = ["DELETE FROM `Upgrade` WHERE `ActionProperty` = 'OLDERVERSIONFOUND'",
               f"INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`) "
               f"VALUES ('{{{UPGRADE_CODE}}}', '0.0.0', '{version}', {include_minimum_and_maximum}, 'OLDERVERSIONFOUND')",
               "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL "
               "LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"]
    for scope, (name, condition) in PATH_ENTRIES.items():
        queries.append(f"INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) "
                       f"VALUES ('Path_{scope}', '{name}', '[~];[INSTALLDIR]', 'PathEntry_{scope}')")
        queries.append(f"UPDATE `Component` SET `Condition` = '{condition}' WHERE `Component` = 'PathEntry_{scope}'")
    # HKMU is root -1 in the Registry table (the user's hive per user, the machine's per
    # machine); wixl writes a root the table does not know.
    queries.append("UPDATE `Registry` SET `Root` = -1 WHERE `Component_` = 'OpenWith' AND `Root` <> 1")
    for action, sequence in (("RemoveEnvironmentStrings", 3300), ("WriteEnvironmentStrings", 5200)):
        queries.append(f"INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('{action}', {sequence})")
    return queries


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("stage", "version", "product", "company", "icon", "output"):
        parser.add_argument(f"--{option}", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "orifexa.wxs")
        descriptor(options.stage, options.version, options.product, options.company, options.icon,
                   work).write(source, encoding="utf-8", xml_declaration=True)
        partial = options.output + ".partial"
        result = subprocess.run(["wixl", "--arch", "x64", "-o", partial, source], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"make_msi: wixl failed:\n{result.stdout}{result.stderr}")
        for query in queries_beyond_wixl(options.version):
            result = subprocess.run(["msibuild", partial, "-q", query], capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit(f"make_msi: msibuild failed on {query}:\n{result.stdout}{result.stderr}")
        os.replace(partial, options.output)


if __name__ == "__main__":
    main()
