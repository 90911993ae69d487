"""The window's presets as the engine passes them to brevox.dll, and the same work spelled
in the options of Debian's ffmpeg command-line program."""

PRESETS = [
    ("FLV (Flash Live Video)", ".flv", "-b 360 -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64 -ar 22050 -ac 1"),
    ("MPEG (Max Compatible)", ".mpg", "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2"),
    ("MPEG (Best Quality)", ".mpg", "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ac 2"),
    ("WMV(WindowsMedia-Compatible)", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2"),
    ("WMV(WindowsMedia-Best Quality)", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ac 2"),
    ("RM (RealONE/RealPlayer)", ".rm", "-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2"),
    ("AVI (MPEG4-DivX-Compatible)", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ab 48 -ar 22050 -ac 2"),
    ("AVI (MPEG4-DivX-Best Quality)", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ac 2"),
    ("AVI (MPEG4-XviD-Compatible)", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ab 48 -ar 22050 -ac 2"),
    ("AVI (MPEG4-XviD-Best Quality)", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2"),
    ("QuickTime MOV", ".mov", "-b 360 -r 29.97 -s 320x240 -deinterlace -sameq -acodec aac -ab 48 -ar 44100 -ac 2"),
    ("Sony PSP (Normal)", ".avi", "-b 512 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2"),
    ("Sony PSP (Excellent Quality)", ".avi", "-b 768 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2"),
    ("Sony PSP (Minimal Size)", ".avi", "-b 216 -r 29.97 -s 160x112 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2"),
    ("Sony PSP (PSP AVC)", ".avi", "-b 400 -r 29.97 -s 368x208 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -acodec aac -ab 128 -ar 48000 -ac 2"),
    ("Zune MPEG-4 Video", ".avi", "-b 1500 -r 29.97 -s 320x240 -vcodec mpeg4 -acodec aac -ab 128 -ar 48000 -ac 2"),
    ("Zune MPEG-4 AVC", ".avi", "-b 1500 -r 29.97 -s 320x240 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -acodec aac -ab 64 -ar 48000 -ac 2"),
    ("Zune WMV", ".wmv", "-b 1500 -r 29.97 -s 320x240 -vcodec wmv2 -acodec mp3 -ab 128 -ar 48000 -ac 2"),
    ("3GP (for Mobile)", ".3gp", "-b 120 -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1"),
    ("3G2 (for Mobile)", ".3g2", "-b 120 -r 11 -s 176x144 -vcodec mpeg4 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1"),
    ("iPhone Video", ".mpg", "-b 1200 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2"),
    ("iPOD Video (320x240) MPEG4", ".mpg", "-b 512 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 64 -ar 44100 -ac 2"),
    ("iPOD Video2 (640x480) MPEG4", ".mpg", "-b 1200 -s 640x480 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2"),
    ("iPOD Nano (MP3)", ".mp3", "-acodec mp3"),
    ("iPOD Mini (MP3)", ".mp3", "-acodec mp3"),
    ("iPOD Shuffle (MP3)", ".mp3", "-acodec mp3"),
    ("MPEG Layer-3 (MP3 128K)", ".mp3", "-f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2"),
    ("MPEG Layer-3 (MP3 320K)", ".mp3", "-f mp3 -acodec mp3 -ab 320 -ar 44100 -ac 2"),
    ("WAVE (WAV)", ".wav", "-f wav -acodec pcm_s16le -ab 128 -ar 41000 -ac 2"),
    ("Custom Format", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2"),
]

# The presets for today's players, after the designed ones.
ADDED_PRESETS = [
    ("MP4 (H.264/AAC)", ".mp4", "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -faststart"),
    ("MP4 (H.264/AAC, 720p)", ".mp4", "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -fit 1280x720 -faststart"),
    ("MP4 (仅换容器，不重新编码)", ".mp4", "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -copy -faststart"),
    ("WebM (VP9/Opus)", ".webm", "-vcodec libvpx-vp9 -deinterlace -acodec libopus -ab 128 -ac 2 -crf 32 -speed 6"),
    ("M4A (AAC 256K)", ".m4a", "-acodec aac -ab 256 -ac 2 -faststart"),
    ("FLAC (无损)", ".flac", "-acodec flac"),
    ("Opus (128K)", ".opus", "-acodec libopus -ab 128 -ac 2"),
]

SOUND_ONLY = (".mp3", ".wav", ".m4a", ".flac", ".opus")

VIDEO_ENCODERS = {"xvid": "libxvid", "h264": "libx264"}
AUDIO_ENCODERS = {"mp3": "libmp3lame"}


def peer_options(extension, options, source_size):
    """The same conversion for ffmpeg 5.1: modern option names, the substitutions our tool
    makes written out, and -deinterlace as the yadif filter it stands for."""
    words = options.split()
    values = {}
    flags = set()
    index = 0
    while index < len(words):
        word = words[index]
        if word in ("-deinterlace", "-sameq", "-copy", "-faststart"):
            flags.add(word)
            index += 1
        else:
            values[word] = words[index + 1]
            index += 2
    out = []
    filters = []
    if "-faststart" in flags:
        out += ["-movflags", "+faststart"]
    if "-copy" in flags:
        # The clips are H.264 and AAC, both of which MP4 holds as they are.
        return out + ["-c", "copy"]
    if extension in (".m4a", ".flac", ".opus"):
        # ffmpeg would write the picture as cover art; the tool leaves it out.
        out += ["-vn"]
    if "-fit" in values:
        bound_width, bound_height = (int(v) for v in values["-fit"].split("x"))
        width, height = source_size
        if width > bound_width or height > bound_height:
            shrink = min(bound_width / width, bound_height / height)
            size = "%dx%d" % (round(width * shrink / 2) * 2, round(height * shrink / 2) * 2)
            filters.append("scale=%s:flags=bicubic,setsar=1" % size.replace("x", ":"))
    if "-crf" in values:
        out += ["-crf", values["-crf"]]
        if values.get("-vcodec") == "libvpx-vp9":
            out += ["-b:v", "0", "-row-mt", "1"]
    if "-speed" in values:
        speed = values["-speed"]
        if speed.lstrip("-").isdigit():
            out += ["-cpu-used", speed, "-deadline", "realtime" if int(speed) > 5 else "good"]
        else:
            out += ["-preset", speed]
    if "-deinterlace" in flags:
        filters.append("yadif=deint=interlaced")
    vcodec = values.get("-vcodec")
    if vcodec == "h263" and extension == ".flv":
        out += ["-c:v", "flv"]
    elif vcodec:
        out += ["-c:v", VIDEO_ENCODERS.get(vcodec, vcodec)]
    if "-b" in values:
        out += ["-b:v", values["-b"] + "k"]
    elif "-sameq" in flags:
        out += ["-q:v", "2"] if vcodec != "h264" and extension != ".mov" else ["-crf", "18"]
    if "-qscale" in values and vcodec != "h264":
        out += ["-q:v", values["-qscale"]]
    if "-r" in values:
        out += ["-r", "30000/1001" if values["-r"] == "29.97" else values["-r"]]
    size = values.get("-s")
    if extension == ".rm":
        # The tool keeps RealMedia frames below its 64 KB packet limit.
        out += ["-bufsize", str(48 * 1024 * 8), "-maxrate", str(48 * 1024 * 8 * 4)]
        width, height = source_size
        shrink = min(1.0, 720 / width, 576 / height)
        if shrink < 1.0:
            size = "%dx%d" % (int(width * shrink) // 4 * 4, int(height * shrink) // 4 * 4)
    if size:
        filters.append("scale=%s:flags=bicubic,setsar=1" % size.replace("x", ":"))
    if "-aspect" in values:
        out += ["-aspect", values["-aspect"]]
    for ours, theirs in (("-g", "-g"), ("-maxrate", "-maxrate"), ("-bt", "-bt")):
        if ours in values:
            out += [theirs, values[ours] + ("k" if ours != "-g" else "")]
    if "-bufsize" in values:
        out += ["-bufsize", str(int(values["-bufsize"]) * 8) + "k"]
    if filters:
        out += ["-vf", ",".join(filters)]
    if "-f" in values:
        out += ["-f", values["-f"]]
    acodec = values.get("-acodec")
    if acodec == "aac" and extension == ".mpg":
        acodec = "mp2"
    if acodec == "amr_nb":
        # Debian's ffmpeg has no AMR-NB encoder: the nearest cheap stand-in.
        out += ["-c:a", "aac", "-b:a", "12k"]
    elif acodec:
        out += ["-c:a", AUDIO_ENCODERS.get(acodec, acodec)]
    if "-ab" in values and acodec not in ("amr_nb", "pcm_s16le"):
        rate = values["-ab"]
        out += ["-b:a", rate + "k"]
    for option in ("-ar", "-ac"):
        if option in values:
            out += [option, values[option]]
    return out
