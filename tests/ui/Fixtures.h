#pragma once
// Resource files the ui tests start from.

// Every directive the editor shows, each with a value the tests can tell apart.
inline constexpr const char* kFullFile =
    "megs: 32\n"
    "floppya: 1_44=/dev/fd0, status=inserted\n"
    "floppyb: 720k=b.img, status=ejected\n"
    "diskc: file=c.img, cyl=615, heads=6, spt=17\n"
    "cdromd: dev=/dev/cdrom, status=inserted\n"
    "boot: c\n"
    "log: emu.log\n"
    "ips: 1000000\n"
    "vga_update_interval: 300000\n"
    "keyboard_serial_delay: 250\n"
    "floppy_command_delay: 500\n"
    "romimage: file=bios.bin, address=0xf0000\n"
    "vgaromimage: vgabios.bin\n";

// What "OK" writes for kFullFile when nothing was changed.
inline constexpr const char* kFullFileWritten =
    "##############################\n"
    "#Tarnell Configurator 1.0\n"
    "\n"
    "##############################\n"
    "##############################\n"
    "#BOOT UNIT\n"
    "boot: c\n"
    "\n"
    "##############################\n"
    "#RAM TO EMULATE\n"
    "megs: 32\n"
    "\n"
    "##############################\n"
    "#DRIVES\n"
    "floppya: 1_44=/dev/fd0, status=inserted\n"
    "floppyb: 720k=b.img, status=ejected\n"
    "diskc: file=\"c.img\", cyl=615, heads=6, spt=17\n"
    "cdromd: dev=/dev/cdrom, status=inserted\n"
    "\n"
    "log: emu.log\n"
    "keyboard_serial_delay: 250\n"
    "floppy_command_delay: 500\n"
    "vga_update_interval: 300000\n"
    "ips: 1000000\n"
    "romimage: file=bios.bin, address=0xf0000\n"
    "vgaromimage: vgabios.bin\n"
    "mouse: enabled=1\n"
    "private_colormap: enabled=0\n"
    "i440fxsupport: enabled=0\n"
    "newharddrivesupport: enabled=1\n";
